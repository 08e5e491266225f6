#pragma once
#include <functional>

namespace fw {
class EntityLogic;
}

namespace Korvane {

class Entity;
class TargetableObject;

/// What the normal game needs from parts built beside it (persons, the enemies' AI and the reward
/// choice), filled by those for the current world. An empty hook stands for "that part is
/// absent": no persons, no AI to switch on, no reward counts. A seam only until those parts exist: each will sit below this library and be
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
    /// The three-to-one reward counts: back to zero, and written out.
    std::function<void()> resetRewardCounts;
    std::function<void()> saveRewardCounts;

    /// The current world's hooks, made on first use; without a world, a logic error.
    static NormalGameHooks& Current();
    /// The current world's hooks if it has any.
    static const NormalGameHooks* Find();
};

}  // namespace Korvane
