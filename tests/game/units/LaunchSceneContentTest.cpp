// The real content on the launch scene: every car, effect, reward pickup and key the "Entity"
// table names shows from its template through the scene's entity manager, in its group, and
// comes out whole: cars with their model and an HP anchor whose bar shows once they are hurt,
// pickups and keys with their model, pickups with a reward to pay.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/ModelRenderer.h"
#include "engine/core/GameObject.h"
#include "framework/entity/EntityComponent.h"
#include "framework/event/EventComponent.h"
#include "framework/event/ShowEntityFailureEventArgs.h"
#include "game/entity/HPBarPoint.h"
#include "game/presentation/HPBarComponent.h"
#include "game/progress/ItemComponent.h"
#include "game/units/Effect.h"
#include "game/units/EnemyChariot.h"
#include "game/units/Key.h"
#include "game/units/PlayerChariot.h"
#include "game/units/RewardObject.h"
#include "tests/game/units/LaunchSceneFixture.h"

namespace KorvaneTest {
namespace {

bool HasModel(const Entity& entity) {
    return entity.GetGameObject().GetComponentInChildren<eng::ModelRenderer>() != nullptr;
}

TEST_F(LaunchScene, EveryEntityKindShowsWholeFromItsTemplate) {
    Boot();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_NE(GameEntry::ItemComponent(), nullptr);
    GameEntry::ItemComponent()->Init();
    EXPECT_FALSE(GameEntry::ItemComponent()->RewardItems_CanDrop.empty());
    std::vector<std::string> failures;
    GameEntry::Event()->Subscribe(
        fw::ShowEntityFailureEventArgs::EventId, fw::EventHandler([&](eng::Object*, const fw::EventArgs& e) {
            failures.push_back(static_cast<const fw::ShowEntityFailureEventArgs&>(e).entityAssetName);
        }));

    // A hurt car's anchor has a bar on the HP-bar canvas. Of the enemies only the boss has an
    // anchor: an ordinary enemy shows no bar, however hurt.
    // The command truck 10005 is an enemy whose id sits among the player's cars.
    auto ordinaryEnemy = [](int type) { return type == 10005 || (type >= 10100 && type <= 10999 && type != 10201); };
    auto expectBarWhenHurt = [this, ordinaryEnemy](Entity& shown, int type) {
        auto* car = dynamic_cast<Chariot*>(&shown);
        ASSERT_NE(car, nullptr);
        EXPECT_TRUE(HasModel(*car));
        HPBarPoint* point = car->hpbarPoint();
        if (ordinaryEnemy(type)) {
            EXPECT_EQ(point, nullptr) << "an ordinary enemy carries no bar anchor";
            return;
        }
        ASSERT_NE(point, nullptr) << "no \"HP Point\" child with an HPBarPoint";
        car->ApplyDamage(nullptr, 1.f, DamageType::normalDamage, 0, 0);
        game.Step();
        ASSERT_NE(GameEntry::HPBar(), nullptr);
        EXPECT_NE(GameEntry::HPBar()->GetActiveHPBarItem(*point), nullptr) << "hurt, and no bar shows";
    };
    struct Kind {
        const char* name;
        int firstType, lastType;
        const char* group;
        std::function<void(int type, int id)> show;
        std::function<void(Entity& shown, int type)> check;
    };
    const Kind kinds[] = {
        {"player car", 10000, 10099, "Chariot",
         [](int type, int id) {
             EntityExtension::ShowPlayerChariot(std::make_shared<PlayerChariotData>(id, type));
         },
         expectBarWhenHurt},
        {"enemy car", 10100, 10999, "Chariot",
         [](int type, int id) {
             EntityExtension::ShowEnemyChariot(std::make_shared<EnemyChariotData>(id, type));
         },
         expectBarWhenHurt},
        {"effect", 70000, 79999, "Effect",
         [](int type, int id) { EntityExtension::ShowEffect(std::make_shared<EffectData>(id, type)); },
         [](Entity& shown, int) { EXPECT_NE(dynamic_cast<Effect*>(&shown), nullptr); }},
        {"reward pickup", 80000, 89999, "Item",
         [](int type, int id) {
             GameEntry::ItemComponent()->TryGetReward(type, {}, eng::Quaternion::Identity(), id);
         },
         [](Entity& shown, int) {
             auto* pickup = dynamic_cast<RewardObject*>(&shown);
             ASSERT_NE(pickup, nullptr);
             EXPECT_TRUE(HasModel(*pickup));
             EXPECT_GT(pickup->Data()->RewardItem.itemNum, 0.f);
         }},
        {"key", 90001, 90999, "Item",
         [](int type, int id) { EntityExtension::ShowKey(std::make_shared<KeyData>(id, type)); },
         [](Entity& shown, int) {
             ASSERT_NE(dynamic_cast<Key*>(&shown), nullptr);
             EXPECT_TRUE(HasModel(shown));
         }},
    };
    const auto* table = GameEntry::DataTable()->GetDataTable<DREntity>();
    for (const Kind& kind : kinds) {
        int count = 0;
        for (const DREntity* row : table->GetAllDataRows()) {
            if (row->Id() < kind.firstType || row->Id() > kind.lastType) continue;
            ++count;
            SCOPED_TRACE(std::string(kind.name) + " " + std::to_string(row->Id()) + " (" + row->AssetName() +
                         ")");
            const int id = EntityExtension::GenerateSerialId();
            kind.show(row->Id(), id);
            EXPECT_TRUE(GameEntry::Entity()->IsLoadingEntity(id)) << "the show reaches the entity manager";
            Entity* shown = Shown<Entity>(id);
            ASSERT_NE(shown, nullptr) << (failures.empty() ? "not shown" : "failed: " + failures.back());
            EXPECT_EQ(GameEntry::Entity()->GetEntity(id)->GroupName(), kind.group);
            kind.check(*shown, row->Id());
        }
        EXPECT_GT(count, 0) << "the table names no " << kind.name;
    }
    EXPECT_TRUE(failures.empty()) << failures.front();
}

}  // namespace
}  // namespace KorvaneTest
