// A locked door opens for the key the player carries, and the ground behind it opens with it.

#include "engine/navigation/NavMeshSource.h"
#include "engine/navigation/NavMeshWorld.h"
#include "engine/physics/BoxCollider.h"
#include "game/level/LockDoor.h"
#include "game/units/Key.h"
#include "game/units/UnitServices.h"
#include "tests/game/units/PickupFixture.h"

namespace KorvaneTest {
namespace {

// Builds a wall across open ground with a door as its only gap, then checks that touching the door
// with a carried key removes both the door object and its hold on the navigation mesh. The
// constructor binds the openDoor service to LockDoor::OpenOn, and the tests call
// Key::OnTriggerEnter directly. Order matters: the key must touch carCollider to be picked up
// before it touches doorCollider, and a Step must follow before the door's removal or a changed
// path can be read.
class LockDoorTest : public PickupTest {
protected:
    LockDoorTest() {
        nav = &world->AddSystem<eng::NavMeshWorld>();
        // What the running game fills in.
        UnitServices::Current().openDoor = [](eng::Collider& door) { return LockDoor::OpenOn(door); };
    }

    eng::GameObject* Block(const char* name, eng::Vector3 position, eng::Vector3 size, int area) {
        auto* block = eng::GameObject::Create(name);
        block->GetTransform().SetPosition(position);
        block->AddComponent<eng::BoxCollider>()->SetSize(size);
        auto* source = block->AddComponent<eng::NavMeshSource>();
        source->area = area;
        source->size = size;
        return block;
    }

    /// A 6 m door in a wall across z = 0, on open ground.
    void BuildVault() {
        Block("Ground", {0, -0.5f, 0}, {40, 1, 40}, 0);
        // The west wall spans x from -20 to -3, the east wall 3 to 20 and the door -3 to 3.
        // Together they cover the 40 m ground edge to edge, so no path can go round.
        Block("Wall West", {-11.5f, 1.5f, 0}, {17, 3, 1}, eng::NavMeshSource::NotWalkable);
        Block("Wall East", {11.5f, 1.5f, 0}, {17, 3, 1}, eng::NavMeshSource::NotWalkable);
        eng::GameObject* door = Block("Door", {0, 1.5f, 0}, {6, 3, 1}, eng::NavMeshSource::NotWalkable);
        door->SetTag("BlockDoor");
        lock = door->AddComponent<LockDoor>();
        doorCollider = door->GetComponent<eng::BoxCollider>();
    }

    Key* ShowKey(int id) {
        EntityExtension::ShowKey(std::make_shared<KeyData>(id, 90001));
        Step();
        return Logic<Key>(id);
    }

    bool PathGetsThrough() {
        std::vector<eng::Vector3> corners;
        const eng::Vector3 beyond{0, 0, 10};
        // Success alone is not enough: a path that stopped at the wall would end about 10 m short.
        // The empty check must come before back(), which is undefined on an empty vector.
        return nav->CalculatePath({0, 0, -10}, beyond, -1, corners) && !corners.empty() &&
               (corners.back() - beyond).Magnitude() < 1.f;
    }

    eng::NavMeshWorld* nav = nullptr;
    LockDoor* lock = nullptr;
    eng::BoxCollider* doorCollider = nullptr;
};

TEST_F(LockDoorTest, TheCarriedKeyOpensTheDoorForGoodAndIsUsedUp) {
    BuildVault();
    // The Ref turns false once the door is destroyed, while the raw `lock` may be used only until
    // the Step that removes it.
    eng::Ref<LockDoor> door = lock;
    Key* key = ShowKey(30);
    ASSERT_NE(key, nullptr);
    key->OnTriggerEnter(*doorCollider);
    Step();
    EXPECT_TRUE(door) << "a key lying on the map opens nothing";

    key->OnTriggerEnter(*carCollider);
    key->OnTriggerEnter(*doorCollider);
    EXPECT_TRUE(lock->IsOpen());
    EXPECT_FALSE(LockDoor::OpenOn(*doorCollider)) << "an opening door opens once";
    Step();
    EXPECT_FALSE(door) << "the whole door object goes";
    EXPECT_FALSE(key->Available()) << "the key is used up";
}

// The tag alone must not spend the key: without a LockDoor nothing opens, so the key stays held.
TEST_F(LockDoorTest, SomethingTaggedAsADoorWithoutALockKeepsTheKey) {
    auto* fake = eng::GameObject::Create("Fake door");
    fake->SetTag("BlockDoor");
    auto* fakeCollider = fake->AddComponent<eng::BoxCollider>();
    Key* key = ShowKey(31);
    key->OnTriggerEnter(*carCollider);
    key->OnTriggerEnter(*fakeCollider);
    Step();
    EXPECT_TRUE(key->Available());
    EXPECT_EQ(key->Data()->keyStats, KeyStats::HoldByPlayer);
}

TEST_F(LockDoorTest, TheGroundBehindOpensWithTheDoor) {
    BuildVault();
    Step();
    EXPECT_FALSE(PathGetsThrough()) << "the shut door blocks the navigation mesh";
    Key* key = ShowKey(32);
    key->OnTriggerEnter(*carCollider);
    key->OnTriggerEnter(*doorCollider);
    Step();
    EXPECT_TRUE(PathGetsThrough()) << "paths planned after the door opened go through the gap";
}

}  // namespace
}  // namespace KorvaneTest
