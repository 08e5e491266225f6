/*
 * Sets up a bare world and, on request, the framework object that entity tests run on. A test adds
 * templates to the in-memory source, calls MakeFramework, then steps the world; the pointers
 * MakeFramework stores stay null until then.
 */
#include "tests/support/EntityStage.h"

#include "framework/base/FrameworkRoot.h"
#include "framework/objectpool/ObjectPoolComponent.h"
#include "framework/resource/ResourceComponent.h"
#include "framework/setting/SettingComponent.h"
#include "game/core/GameEntry.h"
#include "tests/support/GameComponents.h"

namespace testsupport {

EntityStage::EntityStage() {
    GameComponents::Register();
    world = std::make_unique<eng::World>();
}

// Reset in the destructor body, before the members go, so instances die while the cache and source
// still exist.
EntityStage::~EntityStage() { world.reset(); }

// The object text is pasted in unparsed, so it must be valid JSON. The name "Tank" becomes
// Assets/GameMain/Sources/Entities/Tank.tmpl.json.
void EntityStage::AddTemplate(const std::string& name, const std::string& object) {
    source.Add(kTemplateFolder + name + ".tmpl.json", R"({"format": "template/1", "objects": [)" + object + "]}");
}

eng::GameObject* EntityStage::MakeFramework(Framework options) {
    framework = eng::GameObject::Create("Framework");
    framework->AddComponent<fw::FrameworkRoot>();
    events = framework->AddComponent<fw::EventComponent>();
    framework->AddComponent<fw::ResourceComponent>()->SetAssetCache(&cache);
    if (options.poolsAndSettings) {
        framework->AddComponent<fw::ObjectPoolComponent>();
        framework->AddComponent<fw::SettingComponent>()->UseMemory();
    }
    tables = framework->AddComponent<fw::DataTableComponent>();
    entities = framework->AddComponent<fw::EntityComponent>();
    // A group that is refused fails the test by name, and the loop goes on to the next.
    for (const char* group : {"Chariot", "Weapon", "Bullet", "Effect", "Person", "Item"})
        EXPECT_TRUE(entities->AddEntityGroup({group, 60.f, options.groupCapacity, 60.f, 0})) << group;
    Korvane::GameEntry::InitBuiltinComponents();
    return framework;
}

void EntityStage::Step(int frames) {
    for (int i = 0; i < frames; ++i) world->Step(1 / 60.f);
}

}  // namespace testsupport
