/*
 * Carries the asset name, load time and caller's user data of a finished dictionary read to event
 * handlers. Create takes an instance from the reference pool and sets every field, so nothing left
 * from an earlier use shows through; Clear puts the fields back to their defaults.
 */
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "framework/base/ReferencePool.h"
#include "framework/event/EventArgs.h"

namespace fw {

/// A dictionary asset was read.
class LoadDictionarySuccessEventArgs final : public EventArgs {
public:
    static constexpr int EventId = 12;

    /// Pooled arguments filled with these values.
    static std::shared_ptr<LoadDictionarySuccessEventArgs> Create(std::string_view dictionaryAssetNameIn, float durationSecondsIn, UserData userDataIn) {
        auto e = ReferencePool::Acquire<LoadDictionarySuccessEventArgs>();
        e->dictionaryAssetName.assign(dictionaryAssetNameIn);  // keeps the pooled string's capacity
        e->durationSeconds = durationSecondsIn;
        e->userData = std::move(userDataIn);
        return e;
    }

    int Id() const override { return EventId; }
    void Clear() override {
        dictionaryAssetName.clear();
        durationSeconds = 0.f;
        // Drops this object's hold on the caller's data, so cleared arguments do not keep it
        // alive.
        userData.reset();
    }

    std::string dictionaryAssetName;
    float durationSeconds = 0.f;
    UserData userData;
};

}  // namespace fw
