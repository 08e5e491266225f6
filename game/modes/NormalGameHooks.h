#pragma once
#include <functional>

namespace fw {
class EntityLogic;
}

namespace Korvane {

class Entity;
class TargetableObject;

/// What the normal game needs from parts built beside it (persons, the enemies' AI, the reward
/// choice and the car shop), filled by those for the current world. An empty hook stands for
/// "that part is absent": no persons, no AI to switch on, no reward counts, no car weapon, no
/// upgrades. A seam only until those parts exist: each will sit below this library and be
/// called directly.
struct NormalGameHooks {
    /// Whether a shown entity's logic is an enemy soldier, or a neutral person.
    std::function<bool(const fw::EntityLogic& logic)> isEnemyPerson;
    std::function<bool(const fw::EntityLogic& logic)> isNeutralPerson;
    /// Switches an enemy car's or enemy soldier's AI on.
    std::function<void(TargetableObject& enemy)> activateAI;
    /// An enemy soldier's notice radius, and its hearing of a fellow who was attacked.
    std::function<float(const TargetableObject& person)> noticeRadius;
    std::function<void(TargetableObject& listener, TargetableObject& person, Entity* attacker)>
        listenToOthers;
    /// The car shop's weapon of a car (0 when the car is not listed).
    std::function<int(int carId)> weaponOfCar;
    /// The property upgrades' HP and attack factors for the player's car.
    std::function<float()> hpUpEffect;
    std::function<float()> attackUpEffect;
    /// The three-to-one reward counts: back to zero, and written out.
    std::function<void()> resetRewardCounts;
    std::function<void()> saveRewardCounts;

    /// The current world's hooks, made on first use; without a world, a logic error.
    static NormalGameHooks& Current();
    /// The current world's hooks if it has any.
    static const NormalGameHooks* Find();
};

}  // namespace Korvane
