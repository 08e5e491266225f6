/*
 * Reports how far a scene load has come, as a pooled event object that Create fills and Clear
 * empties. A new field has to be handled in both, or a reused instance could show a value from an
 * earlier report.
 */
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "framework/base/ReferencePool.h"
#include "framework/event/EventArgs.h"

namespace fw {

/// Progress of a scene load.
class LoadSceneUpdateEventArgs final : public EventArgs {
public:
    static constexpr int EventId = 6;

    /// Pooled arguments filled with these values.
    static std::shared_ptr<LoadSceneUpdateEventArgs> Create(std::string_view sceneAssetNameIn, float progressIn, UserData userDataIn) {
        auto e = ReferencePool::Acquire<LoadSceneUpdateEventArgs>();
        e->sceneAssetName.assign(sceneAssetNameIn);  // keeps the pooled string's capacity
        // Stored as given; nothing here clamps it, so the caller keeps it within range.
        e->progress = progressIn;
        e->userData = std::move(userDataIn);
        return e;
    }

    int Id() const override { return EventId; }
    void Clear() override {
        sceneAssetName.clear();
        progress = 0.f;
        userData.reset();
    }

    std::string sceneAssetName;
    float progress = 0.f;  ///< 0..1
    UserData userData;
};

}  // namespace fw
