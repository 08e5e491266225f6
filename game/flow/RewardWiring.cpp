/*
 * Fills two entry slots and installs small callbacks through which lower parts reach the reward,
 * upgrade and running-game objects. Apart from the choice component, the callbacks look up their
 * target on each call, so they follow whichever game is running and cope with none.
 */
#include "game/flow/RewardWiring.h"

#include <memory>

#include "framework/base/Registry.h"
#include "game/core/GameEntry.h"
#include "game/flow/ProcedureMain.h"
#include "game/modes/GameBase.h"
#include "game/modes/NormalGame.h"
#include "game/modes/NormalGameHooks.h"
#include "game/progress/BasePropertyLevelUpComponent.h"
#include "game/progress/ThreeToOneComponent.h"
#include "game/ui/windows/StageWindowHooks.h"
#include "game/units/PlayerChariot.h"
#include "game/units/PlayerRewardCar.h"
#include "game/units/UnitServices.h"

namespace Korvane {

void WireRewards() {
    GameEntry::Slots& slots = GameEntry::WorldSlots();
    // Filled first, because the callbacks below read these components back through GameEntry.
    slots.ThreeToOneComponent = fw::Registry::Get<ThreeToOneComponent>();
    slots.PropertyLevelUpComponent = fw::Registry::Get<BasePropertyLevelUpComponent>();
    StageWindowHooks& windows = StageWindowHooks::Current();
    windows.preStartContinue = [] {
        if (GameBase* game = ProcedureMain::Current<GameBase>()) game->OnClickUIPreStartContinue();
    };
    windows.chooseContinue = [] {
        if (GameBase* game = ProcedureMain::Current<GameBase>()) game->OnClickUIChooseContinue();
    };
    UnitServices& units = UnitServices::Current();
    units.reloadUpgradeEffect = [] {
        BasePropertyLevelUpComponent* c = GameEntry::PropertyLevelUpComponent();
        // Without the component the effect is 0, meaning no upgrade; the two factors below use 1
        // instead, which leaves a product unchanged.
        return c ? c->GetReloadSpeedLevelUpEffect() : 0.f;
    };
    // Without a choice component its factors and the reward-count hooks are not assigned here.
    if (ThreeToOneComponent* choice = slots.ThreeToOneComponent) {
        // The car gets a lookup, not a pointer, since the player belongs to a game that changes
        // per stage; it yields null outside a NormalGame.
        choice->SetPlayerCar(std::make_unique<PlayerRewardCar>([]() -> PlayerChariot* {
            NormalGame* game = ProcedureMain::Current<NormalGame>();
            return game ? game->MainPlayer() : nullptr;
        }));
        units.moveSpeedFactor = [] {
            ThreeToOneComponent* c = GameEntry::ThreeToOneComponent();
            return c ? c->GetThreeToOnePropertyEffect(ThreeToOneComponent::ItemType::MoveSpeed) : 1.f;
        };
        units.reloadRewardFactor = [] {
            ThreeToOneComponent* c = GameEntry::ThreeToOneComponent();
            return c ? c->GetThreeToOnePropertyEffect(ThreeToOneComponent::ItemType::ReloadSpeed) : 1.f;
        };
        NormalGameHooks& game = NormalGameHooks::Current();
        game.resetRewardCounts = [] {
            if (ThreeToOneComponent* c = GameEntry::ThreeToOneComponent()) c->ResetThreeToOne();
        };
        game.saveRewardCounts = [] {
            if (ThreeToOneComponent* c = GameEntry::ThreeToOneComponent()) c->SaveRewardChooseItem();
        };
    }
}

}  // namespace Korvane
