// The player's car from its real template on the launch scene: the show reaches the scene's
// entity manager, the model is built, and the car stands on the ground on the units' layer;
// its real weapon attaches at its weapon point and shoots a hostile turret in front of it.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "engine/physics/Collider.h"
#include "engine/assets/ModelRenderer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "framework/entity/EntityComponent.h"
#include "framework/procedure/ProcedureComponent.h"
#include "game/core/GameEntry.h"
#include "game/entity/EntityExtension.h"
#include "game/flow/ProcedureMain.h"
#include "game/presentation/CameraController.h"
#include "game/units/Bullet.h"
#include "game/units/BulletData.h"
#include "game/units/EnemyChariot.h"
#include "game/units/PlayerChariot.h"
#include "game/units/Weapon.h"
#include "game/units/WeaponData.h"
#include "tests/game/units/LaunchSceneFixture.h"

namespace KorvaneTest {
namespace {

using eng::Vector3;

TEST_F(LaunchScene, PlayerCarShowsFromItsTemplate) {
    Boot();
    ASSERT_FALSE(HasFatalFailure());
    for (int typeId : {10001, 10012}) {
        auto data = std::make_shared<PlayerChariotData>(EntityExtension::GenerateSerialId(), typeId);
        data->SetName("Player Chariot");
        data->SetPosition({1.f, 5.f, 2.f});
        EntityExtension::ShowPlayerChariot(data);
        PlayerChariot* car = Shown<PlayerChariot>(data->Id());
        ASSERT_NE(car, nullptr) << typeId;
        EXPECT_EQ(GameEntry::Entity()->GetEntity(data->Id())->GroupName(), "Chariot");
        EXPECT_EQ(car->GetGameObject().GetName(), "Chariot (" + std::to_string(data->Id()) + ")");
        EXPECT_EQ(car->GetGameObject().GetLayer(), eng::Layers::Index("Targetable Object"));
        EXPECT_EQ(car->GetGameObject().GetTag(), "Player");
        EXPECT_NEAR(car->GetTransform().GetLocalPosition().y, 0.f, 1e-4f);
        auto* model = car->GetGameObject().GetComponent<eng::ModelRenderer>();
        ASSERT_NE(model, nullptr);
        EXPECT_NE(model->GetBuilt(), nullptr);
        EXPECT_NE(car->hpbarPoint(), nullptr);
        EXPECT_EQ(car->GetData()->HP(), car->GetData()->MaxHP());
        EXPECT_GT(car->GetData()->MaxHP(), 0);
    }
}

TEST_F(LaunchScene, PlayerCarsWeaponTurnsToATurretInFrontAndShootsItDown) {
    // Scene changes hide every entity: the fight takes place in a stage that never ends, on a
    // floor of its own.
    Boot(true);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(RunUntil(20.f, [] {
        return GameEntry::Procedure() &&
               dynamic_cast<const ProcedureMain*>(GameEntry::Procedure()->CurrentProcedure());
    }));
    auto* floor = eng::GameObject::Create("Floor");
    floor->GetTransform().SetPosition({0.f, -0.5f, 0.f});
    floor->AddComponent<eng::BoxCollider>()->SetSize({60.f, 1.f, 60.f});

    auto data = std::make_shared<PlayerChariotData>(EntityExtension::GenerateSerialId(), 10001);
    data->SetName("Player Chariot");
    data->ExtraAttackUp = 0.5f;  // the car's bonus must reach its bullets
    EntityExtension::ShowPlayerChariot(data);
    auto turretData = std::make_shared<EnemyChariotData>(EntityExtension::GenerateSerialId(), 10103);
    turretData->SetPosition({5.f, 0.f, 5.f});  // ahead and to the right: the weapon must turn
    turretData->SetRotation(eng::Quaternion::Euler(0.f, 225.f, 0.f));
    EntityExtension::ShowEnemyChariot(turretData);
    PlayerChariot* car = Shown<PlayerChariot>(data->Id());
    EnemyChariot* turret = Shown<EnemyChariot>(turretData->Id());
    ASSERT_TRUE(car && turret);
    ASSERT_TRUE(RunUntil(1.f, [&] { return car->Weapon() != nullptr; }));
    // The playing view the stage sets once it has begun: the car and the turret on screen.
    ASSERT_NE(GameEntry::CameraController(), nullptr);
    GameEntry::CameraController()->SetViewStep(false);

    Weapon* weapon = car->Weapon();
    EXPECT_EQ(weapon->GetWeaponData()->TypeId(), 30001);
    EXPECT_EQ(weapon->Owner(), car);
    const eng::Transform* point = weapon->GetTransform().GetParent();
    ASSERT_NE(point, nullptr);
    EXPECT_EQ(point->GetGameObject().GetName(), "Weapon Point");
    EXPECT_TRUE(point->IsChildOf(car->GetTransform()));

    const int fullHP = turret->GetData()->HP();
    ASSERT_GT(fullHP, 0);
    // The first hit: the weapon holds the turret, looks at it, and its round carries the car's
    // attack bonus.
    std::vector<float> damageUps;
    ASSERT_TRUE(RunUntil(4.f, [&] {
        for (fw::Entity* shown : GameEntry::Entity()->GetAllLoadedEntities())
            if (auto* bullet = dynamic_cast<Bullet*>(shown->Logic());
                bullet && bullet->GetBulletData() && bullet->GetBulletData()->OwnerId() == car->Id())
                damageUps.push_back(bullet->GetBulletData()->DamageUp);
        return turret->GetData()->HP() < fullHP;
    }));
    EXPECT_EQ(car->ViewTarget(), &turret->GetTransform());
    // At the middle of its body, not at its pivot on the ground.
    const Vector3 toTurret = turret->GetGameObject().GetComponent<eng::Collider>()->GetBounds().center -
                             weapon->GetTransform().GetPosition();
    EXPECT_LT(Vector3::Angle(weapon->GetTransform().Forward(), toTurret), 2.f);
    EXPECT_GT(Vector3::Angle(weapon->GetTransform().Forward(), car->GetTransform().Forward()), 30.f);
    ASSERT_FALSE(damageUps.empty());
    EXPECT_TRUE(std::all_of(damageUps.begin(), damageUps.end(), [](float up) { return up == 0.5f; }));
    // A round hits for 12, half as much again with the bonus.
    EXPECT_EQ(turret->GetData()->HP(), fullHP - 18);

    EXPECT_TRUE(RunUntil(4.f, [&] { return turret->IsDead(); }));
    EXPECT_TRUE(RunUntil(1.f, [&] { return !turret->Available(); })) << "gone once the wreck has settled";
    EXPECT_FALSE(car->IsDead());
}

}  // namespace
}  // namespace KorvaneTest
