/*
 * Carries the details of one failed play request to event listeners. Create takes an object from
 * the reference pool and overwrites all six data fields, so nothing from an earlier use shows
 * through. Clear puts the same six back to their declared defaults, so a field added later belongs
 * in both methods.
 */
#pragma once
#include <memory>
#include <string>
#include <utility>

#include "framework/base/ReferencePool.h"
#include "framework/event/EventArgs.h"
#include "framework/sound/PlaySoundErrorCode.h"

namespace fw {

/// A sound did not play (queued).
class PlaySoundFailureEventArgs final : public EventArgs {
public:
    static constexpr int EventId = 102;

    /// Pooled arguments filled with these values.
    static std::shared_ptr<PlaySoundFailureEventArgs> Create(int serialIdIn, std::string soundAssetNameIn,
                                                             std::string soundGroupNameIn, PlaySoundErrorCode errorCodeIn,
                                                             std::string errorMessageIn, UserData userDataIn) {
        auto e = ReferencePool::Acquire<PlaySoundFailureEventArgs>();
        e->serialId = serialIdIn;
        e->soundAssetName = std::move(soundAssetNameIn);
        e->soundGroupName = std::move(soundGroupNameIn);
        e->errorCode = errorCodeIn;
        e->errorMessage = std::move(errorMessageIn);
        e->userData = std::move(userDataIn);
        return e;
    }

    int Id() const override { return EventId; }
    // Resetting userData matters as much as the plain values: without it a cleared object would go
    // on holding what the caller passed in.
    void Clear() override {
        serialId = 0;
        soundAssetName.clear();
        soundGroupName.clear();
        errorCode = PlaySoundErrorCode::Unknown;
        errorMessage.clear();
        userData.reset();
    }

    int serialId = 0;
    std::string soundAssetName;
    std::string soundGroupName;
    PlaySoundErrorCode errorCode = PlaySoundErrorCode::Unknown;
    std::string errorMessage;
    UserData userData;
};

}  // namespace fw
