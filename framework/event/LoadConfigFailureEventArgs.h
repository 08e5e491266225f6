#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "framework/base/ReferencePool.h"
#include "framework/event/EventArgs.h"

namespace fw {

/// A config asset could not be read or parsed.
class LoadConfigFailureEventArgs final : public EventArgs {
public:
    static constexpr int EventId = 9;

    /// Pooled arguments filled with these values.
    static std::shared_ptr<LoadConfigFailureEventArgs> Create(std::string_view configAssetNameIn, std::string_view errorMessageIn, UserData userDataIn) {
        auto e = ReferencePool::Acquire<LoadConfigFailureEventArgs>();
        e->configAssetName.assign(configAssetNameIn);  // keeps the pooled string's capacity
        e->errorMessage.assign(errorMessageIn);
        e->userData = std::move(userDataIn);
        return e;
    }

    int Id() const override { return EventId; }
    void Clear() override {
        configAssetName.clear();
        errorMessage.clear();
        userData.reset();
    }

    std::string configAssetName;
    std::string errorMessage;  ///< names the asset and, for bad lines, the line
    UserData userData;
};

}  // namespace fw
