/*
 * Chooses each frame between wandering, chasing and attacking by the distance to the target, and
 * acts through the controller. OnActive resets the timers and fetches the target from the NPC.
 * Damage runs separately: ApplyDamage lowers health and, at 0, deactivates the whole unit.
 */
#include "game/ai/NPCStats.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "engine/core/Reflector.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/ai/NPC.h"
#include "game/ai/NPCController.h"

namespace Korvane {

void NPCStats::Reflect(eng::Reflector& r) {
    r.Field("health", &NPCStats::health)
        .Field("maxDamage", &NPCStats::maxDamage)
        .Field("viewDistance", &NPCStats::viewDistance)
        .Field("attackDistance", &NPCStats::attackDistance)
        .Field("attackInterval", &NPCStats::attackInterval)
        .Field("runSpeed", &NPCStats::runSpeed)
        .Field("wanderingSpeed", &NPCStats::wanderingSpeed)
        .Field("wanderingTimer", &NPCStats::wanderingTimer)
        .Field("wanderingRadius", &NPCStats::wanderingRadius)
        .EventField("OnDamage", &NPCStats::OnDamage);
}

void NPCStats::Awake() {
    if (!npc) npc = GetComponentInParent<NPC>(true);
    if (!controller && npc) controller = npc->Controller();
}

void NPCStats::OnActive() {
    timerW = 0.f;
    timerA = 0.f;
    // The target is read once per activation, so a later change in what GetTarget returns is not
    // seen until the next one.
    if (NPC* unit = npc.Get()) target = unit->GetTarget();
    SetEnabled(true);
}

void NPCStats::OnInactive() { SetEnabled(false); }

void NPCStats::Update() {
    NPC* unit = npc.Get();
    NPCController* c = controller.Get();
    if (!unit || !c) return;
    const eng::Transform* aim = target.Get();
    const eng::Vector3 here = unit->Transform().GetPosition();
    // Without a target the distance is set just beyond view, which selects wandering and
    // guarantees that `aim` is not null in the chase branch.
    const float distance = aim ? eng::Vector3::Distance(here, aim->GetPosition()) : viewDistance + 1.f;
    if (distance > viewDistance) {
        timerW += eng::Time::DeltaTime();
        // A unit without a path picks a new point at once instead of waiting out the timer.
        if (timerW >= wanderingTimer || !c->HasPath()) {
            c->SetRandomTarget(wanderingRadius, wanderingSpeed);
            timerW = 0.f;
        }
    } else if (distance > attackDistance) {
        c->SetTarget(aim->GetPosition(), runSpeed);
    } else {
        // Stopping also clears the destination, so the chase plans afresh once the target moves
        // out of range.
        c->StopAgent(true);
        const float now = eng::Time::GetTime();
        if (now >= timerA) {
            // Holds the game time of the next permitted attack: one at 10.0 with an interval of
            // 0.3 allows the next from 10.3. After activation it is 0, so the first attack needs
            // no wait.
            timerA = now + attackInterval;
            c->TryAttack();
        }
    }
}

int NPCStats::Damage() const { return eng::Random::Range(1, maxDamage); }

void NPCStats::ApplyDamage(int damage) {
    if (health <= 0) return;
    health = std::max(health - damage, 0);
    // Listeners are told before Death, while the unit is still active and `health` already holds
    // the new value.
    OnDamage.Invoke();
    if (health == 0) Death();
}

void NPCStats::Death() {
    if (NPC* unit = npc.Get()) unit->Deactivate();
}

}  // namespace Korvane
