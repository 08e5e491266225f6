#pragma once
#include <memory>
#include <string>
#include <utility>

#include "framework/base/ReferencePool.h"
#include "framework/event/EventArgs.h"

namespace fw {

/// A dictionary asset could not be read or parsed.
class LoadDictionaryFailureEventArgs final : public EventArgs {
public:
    static constexpr int EventId = 13;

    /// Pooled arguments filled with these values.
    static std::shared_ptr<LoadDictionaryFailureEventArgs> Create(std::string dictionaryAssetNameIn, std::string errorMessageIn, UserData userDataIn) {
        auto e = ReferencePool::Acquire<LoadDictionaryFailureEventArgs>();
        e->dictionaryAssetName = std::move(dictionaryAssetNameIn);
        e->errorMessage = std::move(errorMessageIn);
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
