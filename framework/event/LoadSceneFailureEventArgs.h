/*
 * Tells event handlers which scene failed to load and why, and hands back the user data given with
 * the request. Create overwrites every field of a pooled instance, and Clear undoes that, so one
 * object can serve many failures in turn.
 */
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "framework/base/ReferencePool.h"
#include "framework/event/EventArgs.h"

namespace fw {

/// A scene could not be loaded.
class LoadSceneFailureEventArgs final : public EventArgs {
public:
    static constexpr int EventId = 5;

    /// Pooled arguments filled with these values.
    static std::shared_ptr<LoadSceneFailureEventArgs> Create(std::string_view sceneAssetNameIn, std::string_view errorMessageIn, UserData userDataIn) {
        auto e = ReferencePool::Acquire<LoadSceneFailureEventArgs>();
        // Both texts are copied from the views, so the caller's buffers need not outlive this
        // call.
        e->sceneAssetName.assign(sceneAssetNameIn);  // keeps the pooled string's capacity
        e->errorMessage.assign(errorMessageIn);
        e->userData = std::move(userDataIn);
        return e;
    }

    int Id() const override { return EventId; }
    void Clear() override {
        sceneAssetName.clear();
        errorMessage.clear();
        userData.reset();
    }

    std::string sceneAssetName;
    std::string errorMessage;
    UserData userData;
};

}  // namespace fw
