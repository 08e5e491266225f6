#pragma once
// A yard for driving enemy cars: the car fixture's world with a navigation mesh (a 60 × 60 m
// floor), cars with a navigation agent and movement controller ("Patroller", rows 10101 chasing
// and 10102 not), a player car on the targetable layer, a main camera looking down on the yard
// so view cones search, obstacles that block both the mesh and the view, routes, the item
// component with one droppable reward, and the reward drops recorded.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Camera.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Layers.h"
#include "engine/navigation/NavMeshSource.h"
#include "engine/navigation/NavMeshWorld.h"
#include "engine/physics/BoxCollider.h"
#include "game/data/DRBullet.h"
#include "game/data/DRThreeToOne.h"
#include "game/level/Polyline.h"
#include "game/progress/ItemComponent.h"
#include "game/units/RewardObject.h"
#include "game/units/Vultures.h"
#include "tests/game/units/ChariotFixture.h"

namespace KorvaneTest {

struct RewardDrop {
    int entityID;
    Vector3 at;
};
inline std::vector<RewardDrop> g_rewardDrops;
inline void RecordRewardDrop(const ItemComponent::RewardItem& item, Vector3 position, eng::Quaternion, int) {
    g_rewardDrops.push_back({item.entityID, position});
}

class EnemyCarTest : public ChariotTest {
protected:
    static constexpr int kChaser = 10101;   // chases: distance 16, chase 6 s, observe 3 s
    static constexpr int kPatroller = 10102; // never chases
    static constexpr int kFixedCar = 10103;  // no controller
    static constexpr int kVulture = 10104;

    EnemyCarTest() {
        g_rewardDrops.clear();
        ItemComponent::SetRewardObjectShower(&RecordRewardDrop);
        fw::DataTableComponent::RegisterRowType<DRThreeToOne>("Korvane.DRThreeToOne");
        fw::DataTableComponent::RegisterRowType<DRBullet>("Korvane.DRBullet");
        const std::string root = "Assets/GameMain/Sources/Entities/";
        const std::string car = R"("layer": "Targetable Object", "components": [
            {"type": "BoxCollider", "center": [0, 0.5, 0], "size": [2, 1, 3]},
            {"type": "RigidBody", "mass": 1000, "useGravity": false, "freezeRotation": true})";
        const std::string children = R"(], "children": [{"name": "Weapon Point", "position": [0, 1.3, 0]},
            {"name": "HP Point", "components": [{"type": "HPBarPoint", "keepShow": true}]}]}]})";
        source.Add(root + "Patroller.tmpl.json", R"({"format": "template/1", "objects": [{"name": "Patroller", )" +
                                                     car + R"(, {"type": "NavAgent", "radius": 1, "stoppingDistance": 0.5,
            "acceleration": 8, "areaMask": 1}, {"type": "NPCController"})" + children);
        source.Add(root + "Fixed.tmpl.json",
                   R"({"format": "template/1", "objects": [{"name": "Fixed", )" + car + children);

        fw::DataTableComponent* tables = GameEntry::DataTable();
        auto* entityTable = tables->GetDataTable<DREntity>();
        for (int id : {10001, 10101}) entityTable->RemoveDataRow(id);
        std::string error;
        for (const char* row : {"\t10001\tc\tFixed", "\t10101\tc\tPatroller", "\t10102\tc\tPatroller",
                                "\t10103\tc\tFixed", "\t10104\tc\tPatroller", "\t30102\tw\tGun",
                                "\t30103\tw\tGun", "\t50003\tb\tRing", "\t50014\tb\tRing"})
            EXPECT_TRUE(entityTable->AddDataRow(row, {}, error)) << error;
        // A vulture's row: the Raider's stats under an id of its own.
        EXPECT_TRUE(tables->GetDataTable<DRChariot>()->AddDataRow(
            "\t10104\tvulture\t1\t5.0\t0.0\t30101\t0.0\t70\t0\t70005\t31010\t0\t0\tVulture\t70003\t31012\t70004\t31013"
            "\t4.0\t3.0\t5.5\t8.0\t1\t16.0\t6.0\t3.0",
            {}, error))
            << error;
        EXPECT_TRUE(tables->CreateDataTable<DRBullet>()->ParseData(ReadTable("Bullet.txt"), {}, error)) << error;
        EXPECT_TRUE(tables->CreateDataTable<DRThreeToOne>()->ParseData("\t80102\tCoins\tdrop\t1\t12.5\t1\t1\t0\n", {},
                                                                       error))
            << error;
        auto* framework = eng::GameObject::Find("Framework");
        GameEntry::WorldSlots().ItemComponent = items = framework->AddComponent<ItemComponent>();
        items->Init();

        nav = &world->AddSystem<eng::NavMeshWorld>();
        auto* floor = eng::GameObject::Create("Floor");
        floor->GetTransform().SetPosition({0.f, -0.1f, 0.f});
        floor->AddComponent<eng::NavMeshSource>()->size = {60.f, 0.2f, 60.f};

        auto* lens = eng::GameObject::Find("Main Camera")->GetComponent<eng::Camera>();
        lens->orthographic = true;
        lens->orthographicSize = 40.f;
        LookDownOnTheYard();
    }

    /// The camera over the yard's centre, whatever the player's car asked of it.
    void LookDownOnTheYard() {
        camera->limit_camera = false;
        eng::Transform& cam = eng::GameObject::Find("Main Camera")->GetTransform();
        cam.SetPosition({0.f, 80.f, 0.f});
        cam.SetEulerAngles({90.f, 0.f, 0.f});
    }

    /// The player's car, a target for the enemies' view cones.
    PlayerChariot* ShowTarget(Vector3 at) {
        PlayerChariot* player = ShowPlayer(10001, at);
        LookDownOnTheYard();
        return player;
    }
    ~EnemyCarTest() override {
        // The real pickup shower for the suites that follow.
        RegisterPickupComponents(eng::ComponentRegistry::Instance());
    }

    /// A wall that blocks the mesh and the view.
    static void Wall(Vector3 center, Vector3 size) {
        auto* wall = eng::GameObject::Create("Wall");
        wall->SetLayer(eng::Layers::Index("Obstacles"));
        wall->GetTransform().SetPosition(center);
        wall->AddComponent<eng::BoxCollider>()->SetSize(size);
        auto* solid = wall->AddComponent<eng::NavMeshSource>();
        solid->size = size;
        solid->area = eng::NavMeshSource::NotWalkable;
    }

    /// A route of `points` (children of a "Route" object) walked in `mode`.
    static Polyline* Route(std::vector<Vector3> points, MovementMode mode) {
        auto* line = eng::GameObject::Create("Route");
        auto* polyline = line->AddComponent<Polyline>();
        polyline->_movementMode = mode;
        for (const Vector3& p : points)
            eng::GameObject::Create("Point", &line->GetTransform())->GetTransform().SetPosition(p);
        return polyline;
    }

    /// A car that holds its place: its route is the one point it stands on.
    EnemyChariot* ShowStandingEnemy(int typeId, Vector3 at) {
        return ShowEnemyOn(typeId, at, Route({at}, MovementMode::Loop));
    }

    EnemyChariot* ShowEnemyOn(int typeId, Vector3 at, Polyline* route = nullptr) {
        auto data = std::make_shared<EnemyChariotData>(EntityExtension::GenerateSerialId(), typeId);
        data->SetPosition(at);
        data->Path = route;
        EntityExtension::ShowEnemyChariot(data);
        Step();
        return dynamic_cast<EnemyChariot*>(EntityExtension::GetGameEntity(data->Id()));
    }

    /// Steps until `done` holds, at most `seconds`; whether it did.
    template <class F>
    bool RunUntil(float seconds, F done) {
        for (float t = 0.f; t < seconds; t += 0.02f) {
            Step();
            if (done()) return true;
        }
        return false;
    }

    eng::NavMeshWorld* nav = nullptr;
    ItemComponent* items = nullptr;
};

}  // namespace KorvaneTest
