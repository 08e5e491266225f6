#pragma once
// A bare world for the game's entity tests. At construction every engine and game component
// is registered (GameComponents.h) and the world is made, current from then on; the test
// writes its templates into `source`, adds the systems it wants, and then makes the framework
// object the entity core runs on: events, resources over those templates, the data tables,
// the entity manager with the game's six groups, and the entry object's built-in slots filled
// from it. The world goes before the cache: instances give their templates back as it goes.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/assets/AssetCache.h"
#include "engine/assets/MemoryAssetSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "framework/datatable/DataTableComponent.h"
#include "framework/entity/EntityComponent.h"
#include "framework/event/EventComponent.h"

namespace testsupport {

class EntityStage : public ::testing::Test {
protected:
    static constexpr const char* kTemplateFolder = "Assets/GameMain/Sources/Entities/";

    EntityStage();
    ~EntityStage() override;

    /// `object`, one template object's JSON, as the entity template `name`.
    void AddTemplate(const std::string& name, const std::string& object);

    struct Framework {
        /// Instances each group keeps.
        int groupCapacity = 16;
        /// With the object pools and a settings store in memory.
        bool poolsAndSettings = false;
    };
    /// Makes the framework object (named "Framework") and fills the entry object's slots.
    eng::GameObject* MakeFramework(Framework options);

    void Step(int frames = 1);

    eng::MemoryAssetSource source;
    eng::AssetCache cache{source};
    std::unique_ptr<eng::World> world;
    eng::GameObject* framework = nullptr;
    fw::EventComponent* events = nullptr;
    fw::DataTableComponent* tables = nullptr;
    fw::EntityComponent* entities = nullptr;
};

}  // namespace testsupport
