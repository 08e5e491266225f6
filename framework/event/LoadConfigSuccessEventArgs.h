/*
 * Carries the result of a successful config load to event handlers: the asset name, the duration
 * and the caller's user data. Create takes an object from the reference pool and overwrites all
 * three fields, while Clear empties them again.
 */
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "framework/base/ReferencePool.h"
#include "framework/event/EventArgs.h"

namespace fw {

/// A config asset was read.
class LoadConfigSuccessEventArgs final : public EventArgs {
public:
    static constexpr int EventId = 8;

    /// Pooled arguments filled with these values.
    static std::shared_ptr<LoadConfigSuccessEventArgs> Create(std::string_view configAssetNameIn, float durationSecondsIn, UserData userDataIn) {
        auto e = ReferencePool::Acquire<LoadConfigSuccessEventArgs>();
        e->configAssetName.assign(configAssetNameIn);  // keeps the pooled string's capacity
        e->durationSeconds = durationSecondsIn;
        e->userData = std::move(userDataIn);
        return e;
    }

    int Id() const override { return EventId; }
    // A field added to this class needs a reset here and an assignment in Create, or a reused
    // object could carry its old value.
    void Clear() override {
        configAssetName.clear();
        durationSeconds = 0.f;
        userData.reset();
    }

    std::string configAssetName;
    float durationSeconds = 0.f;
    UserData userData;
};

}  // namespace fw
