/*
 * Fills the current world's hook records with lambdas that tell soldiers and neutral persons apart
 * by dynamic_cast, so the normal game can work through base types alone. The lambdas capture
 * nothing and cast afresh on each call; an object of another class gives false, a zero radius or
 * no action. A world must be current before the call, because NormalGameHooks::Current throws
 * without one.
 */
#include "game/modes/PersonHooks.h"

#include <memory>

#include "game/entity/EntityExtension.h"
#include "game/level/HostageRelease.h"
#include "game/level/Polyline.h"
#include "game/modes/NormalGameHooks.h"
#include "game/units/EnemyPerson.h"
#include "game/units/NeutralPerson.h"
#include "game/units/PersonData.h"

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
    // Whoever a hostage room lets out walks out as a neutral: a hostage, or a soldier who
    // turns on the player at the door.
    HostageReleaseHook::Current().show = [](const HostageRelease& release) {
        const int id = EntityExtension::GenerateSerialId();
        std::shared_ptr<PersonData> data;
        if (release.hostage) {
            data = std::make_shared<PersonData>(id, release.typeId, CampType::Neutral);
        } else {
            // A released soldier gets the neutral camp but is still shown as an EnemyPerson, so
            // isEnemyPerson, which tests the class and not the camp, answers true for it.
            auto soldier = std::make_shared<EnemyPersonData>(id, release.typeId, CampType::Neutral);
            soldier->SetName("Enemy Person In Room");
            data = soldier;
        }
        // Position, rotation, path and activate point must be set before the show call below,
        // which moves the record away and leaves this pointer null.
        data->SetPosition(release.position);
        data->SetRotation(release.rotation);
        data->Path = release.path;
        data->ActivatePoint = release.activatePoint;
        if (release.hostage)
            EntityExtension::ShowNeutralPerson<NeutralPerson>(std::move(data));
        else
            EntityExtension::ShowEnemyPerson<EnemyPerson>(std::move(data));
    };
}

}  // namespace Korvane
