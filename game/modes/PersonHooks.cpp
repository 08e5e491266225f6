#include "game/modes/PersonHooks.h"

#include "game/modes/NormalGameHooks.h"
#include "game/units/EnemyPerson.h"
#include "game/units/NeutralPerson.h"

namespace Korvane {

void InstallPersonHooks() {
    NormalGameHooks& hooks = NormalGameHooks::Current();
    hooks.isEnemyPerson = [](const fw::EntityLogic& logic) {
        return dynamic_cast<const EnemyPerson*>(&logic) != nullptr;
    };
    hooks.isNeutralPerson = [](const fw::EntityLogic& logic) {
        return dynamic_cast<const NeutralPerson*>(&logic) != nullptr;
    };
    hooks.noticeRadius = [](const TargetableObject& person) {
        const auto* soldier = dynamic_cast<const EnemyPerson*>(&person);
        return soldier ? soldier->noticeRadius : 0.f;
    };
    hooks.listenToOthers = [](TargetableObject& listener, TargetableObject& person, Entity* attacker) {
        if (auto* soldier = dynamic_cast<EnemyPerson*>(&listener)) soldier->ListenToOthers(person, attacker);
    };
    // Cars and vultures are started by the game itself; only soldiers come through here.
    hooks.activateAI = [](TargetableObject& enemy) {
        if (auto* soldier = dynamic_cast<EnemyPerson*>(&enemy)) soldier->ActivateAI();
    };
}

}  // namespace Korvane
