#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "framework/base/ReferencePool.h"
#include "framework/event/EventArgs.h"

namespace fw {

/// A sound's clip arrived and it started playing (queued).
class PlaySoundSuccessEventArgs final : public EventArgs {
public:
    static constexpr int EventId = 101;

    /// Pooled arguments filled with these values (the names copied into the pooled strings,
    /// whose buffers the pool keeps).
    static std::shared_ptr<PlaySoundSuccessEventArgs> Create(int serialIdIn, std::string_view soundAssetNameIn,
                                                             std::string_view soundGroupNameIn, float durationSecondsIn,
                                                             UserData userDataIn) {
        auto e = ReferencePool::Acquire<PlaySoundSuccessEventArgs>();
        e->serialId = serialIdIn;
        e->soundAssetName.assign(soundAssetNameIn);
        e->soundGroupName.assign(soundGroupNameIn);
        e->durationSeconds = durationSecondsIn;
        e->userData = std::move(userDataIn);
        return e;
    }

    int Id() const override { return EventId; }
    void Clear() override {
        serialId = 0;
        soundAssetName.clear();
        soundGroupName.clear();
        durationSeconds = 0.f;
        userData.reset();
    }

    int serialId = 0;
    std::string soundAssetName;
    std::string soundGroupName;
    float durationSeconds = 0.f;  ///< real seconds from the request to the start
    UserData userData;
};

}  // namespace fw
