#pragma once
#include <memory>
#include <string>
#include <utility>

#include "framework/base/ReferencePool.h"
#include "framework/event/EventArgs.h"

namespace fw {

/// A scene load finished one of the assets it depends on.
class LoadSceneDependencyAssetEventArgs final : public EventArgs {
public:
    static constexpr int EventId = 7;

    /// Pooled arguments filled with these values.
    static std::shared_ptr<LoadSceneDependencyAssetEventArgs> Create(std::string sceneAssetNameIn, std::string dependencyAssetNameIn, int loadedCountIn, int totalCountIn, UserData userDataIn) {
        auto e = ReferencePool::Acquire<LoadSceneDependencyAssetEventArgs>();
        e->sceneAssetName = std::move(sceneAssetNameIn);
        e->dependencyAssetName = std::move(dependencyAssetNameIn);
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
