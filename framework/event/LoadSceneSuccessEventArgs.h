#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "framework/base/ReferencePool.h"
#include "framework/event/EventArgs.h"

namespace fw {

/// A scene finished loading (additively).
class LoadSceneSuccessEventArgs final : public EventArgs {
public:
    static constexpr int EventId = 4;

    /// Pooled arguments filled with these values.
    static std::shared_ptr<LoadSceneSuccessEventArgs> Create(std::string_view sceneAssetNameIn, float durationSecondsIn, UserData userDataIn) {
        auto e = ReferencePool::Acquire<LoadSceneSuccessEventArgs>();
        e->sceneAssetName.assign(sceneAssetNameIn);  // keeps the pooled string's capacity
        e->durationSeconds = durationSecondsIn;
        e->userData = std::move(userDataIn);
        return e;
    }

    int Id() const override { return EventId; }
    void Clear() override {
        sceneAssetName.clear();
        durationSeconds = 0.f;
        userData.reset();
    }

    std::string sceneAssetName;
    float durationSeconds = 0.f;  ///< real seconds the load took
    UserData userData;
};

}  // namespace fw
