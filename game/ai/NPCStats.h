#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/ai/IReactivate.h"
#include "game/ai/NPC.h"
#include "game/ai/NPCController.h"

namespace eng {
class Reflector;
}  // namespace eng

namespace Korvane {

/// A stand-alone behaviour for kit units without a game AI: wander while the NPC's target is
/// beyond `viewDistance`, run to it, and attack it within `attackDistance` once per
/// `attackInterval` (game time). It has health of its own and deactivates the NPC at 0.
class NPCStats final : public eng::Behaviour, public IReactivate {
public:
    static void Reflect(eng::Reflector& r);

    eng::Ref<NPC> npc;
    eng::Ref<NPCController> controller;
    int health = 100;
    int maxDamage = 10;
    float viewDistance = 25.f;    ///< [Units: m]
    float attackDistance = 3.f;   ///< [Units: m]
    float attackInterval = 0.3f;  ///< [Units: s]
    float runSpeed = 0.9f;
    float wanderingSpeed = 0.6f;
    float wanderingTimer = 13.f;  ///< [Units: s] between wander destinations
    float wanderingRadius = 10.f; ///< [Units: m]
    eng::Ref<eng::Transform> target;
    float timerW = 0.f;
    float timerA = 0.f;
    eng::Event<> OnDamage;

    void OnActive() override;
    void OnInactive() override;

    /// A random damage in [1, maxDamage).
    int Damage() const;
    /// Nothing at 0 health; else loses `damage` (not below 0), fires OnDamage and deactivates
    /// the NPC at 0.
    void ApplyDamage(int damage);
    void Death();

    void Awake() override;
    void Update() override;
};

}  // namespace Korvane
