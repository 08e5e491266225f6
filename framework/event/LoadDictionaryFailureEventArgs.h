#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "framework/base/ReferencePool.h"
#include "framework/event/EventArgs.h"

namespace fw {

/// A dictionary asset could not be read or parsed.
class LoadDictionaryFailureEventArgs final : public EventArgs {
public:
    static constexpr int EventId = 13;

    /// Pooled arguments filled with these values.
    static std::shared_ptr<LoadDictionaryFailureEventArgs> Create(std::string_view dictionaryAssetNameIn, std::string_view errorMessageIn, UserData userDataIn) {
        auto e = ReferencePool::Acquire<LoadDictionaryFailureEventArgs>();
        e->dictionaryAssetName.assign(dictionaryAssetNameIn);  // keeps the pooled string's capacity
        e->errorMessage.assign(errorMessageIn);
        e->userData = std::move(userDataIn);
        return e;
    }

    int Id() const override { return EventId; }
    void Clear() override {
        dictionaryAssetName.clear();
        errorMessage.clear();
        userData.reset();
    }

    std::string dictionaryAssetName;
    std::string errorMessage;
    UserData userData;
};

}  // namespace fw
