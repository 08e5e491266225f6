#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "framework/base/ReferencePool.h"
#include "framework/event/EventArgs.h"

namespace fw {

/// A scene load finished one of the assets it depends on.
class LoadSceneDependencyAssetEventArgs final : public EventArgs {
public:
    static constexpr int EventId = 7;

    /// Pooled arguments filled with these values.
    static std::shared_ptr<LoadSceneDependencyAssetEventArgs> Create(std::string_view sceneAssetNameIn, std::string_view dependencyAssetNameIn, int loadedCountIn, int totalCountIn, UserData userDataIn) {
        auto e = ReferencePool::Acquire<LoadSceneDependencyAssetEventArgs>();
        e->sceneAssetName.assign(sceneAssetNameIn);  // keeps the pooled string's capacity
        e->dependencyAssetName.assign(dependencyAssetNameIn);
        e->loadedCount = loadedCountIn;
        e->totalCount = totalCountIn;
        e->userData = std::move(userDataIn);
        return e;
    }

    int Id() const override { return EventId; }
    void Clear() override {
        sceneAssetName.clear();
        dependencyAssetName.clear();
        loadedCount = 0;
        totalCount = 0;
        userData.reset();
    }

    std::string sceneAssetName;
    std::string dependencyAssetName;
    int loadedCount = 0;  ///< dependencies loaded so far
    int totalCount = 0;  ///< dependencies in all
    UserData userData;
};

}  // namespace fw
