// The bot takes a portal when its far end lies much nearer the target than the way round.

#include <gtest/gtest.h>

#include <memory>

#include "app/BotPassages.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/navigation/NavMeshSource.h"
#include "engine/navigation/NavMeshWorld.h"
#include "game/level/Protal.h"
#include "game/level/ProtalEntry.h"
#include "game/level/ProtalExit.h"

namespace {

using korvane_app::BotPassages;

// Sets up a floor cut by a wall and asks BotPassages::Next for an errand towards targets on either
// side of it, first without a portal and then with one. The world is made before the first
// GameObject::Create, which takes no world of its own, and the same world and passages serve all
// the Next calls of the test.
class BotPassagesTest : public ::testing::Test {
protected:
    BotPassagesTest() {
        world = std::make_unique<eng::World>();
        world->AddSystem<eng::NavMeshWorld>();
        // The floor spans y -1 to 0, so its top is at the height of the car and targets. It
        // reaches from x -20 to 20 and the wall from -20 to 14, which leaves the gap at 14 to 20.
        Block({0, -0.5f, 0}, {40, 1, 40}, 0);
        // A wall across z = 5 with its only gap at the east end.
        Block({-3, 1.5f, 5}, {34, 3, 1}, eng::NavMeshSource::NotWalkable);
    }

    void Block(eng::Vector3 at, eng::Vector3 size, int area) {
        auto* block = eng::GameObject::Create("Block");
        block->GetTransform().SetPosition(at);
        auto* source = block->AddComponent<eng::NavMeshSource>();
        source->size = size;
        source->area = area;
    }

    // Protal is added last, when both ends already hang beneath the root, and one step runs before
    // the test asks for an errand.
    void Portal(eng::Vector3 entryAt, eng::Vector3 exitAt) {
        auto* root = eng::GameObject::Create("Portal");
        auto* in = eng::GameObject::Create("Entry");
        in->GetTransform().SetParent(&root->GetTransform());
        in->GetTransform().SetPosition(entryAt);
        in->AddComponent<Korvane::ProtalEntry>();
        auto* out = eng::GameObject::Create("Exit");
        out->GetTransform().SetParent(&root->GetTransform());
        out->GetTransform().SetPosition(exitAt);
        out->AddComponent<Korvane::ProtalExit>();
        root->AddComponent<Korvane::Protal>();
        world->Step(1 / 60.f);
    }

    std::unique_ptr<eng::World> world;
    BotPassages passages;
};

TEST_F(BotPassagesTest, TakesAPortalOnlyWhenItSavesTheWayRound) {
    const eng::Vector3 car{-10, 0, -10};
    const eng::Vector3 beyond{-10, 0, 15};
    EXPECT_EQ(passages.Next(*world, car, &beyond).kind, BotPassages::Errand::Kind::None)
        << "no portal: drive round";
    // Through the portal the car drives 5 to the entry and 5 on from the exit. Round the wall it
    // must go at least 24 east and 24 back, over 50 in all.
    Portal({-10, 0, -5}, {-10, 0, 10});
    const BotPassages::Errand errand = passages.Next(*world, car, &beyond);
    EXPECT_EQ(errand.kind, BotPassages::Errand::Kind::Go);
    EXPECT_EQ(errand.point, (eng::Vector3{-10, 0, -5}));
    // This target is about 6 from the car, while the portal would put it down behind the wall.
    const eng::Vector3 near{-4, 0, -8};
    EXPECT_EQ(passages.Next(*world, car, &near).kind, BotPassages::Errand::Kind::None)
        << "a target on this side";
    EXPECT_EQ(passages.Next(*world, car, nullptr).kind, BotPassages::Errand::Kind::None);
}

}  // namespace
