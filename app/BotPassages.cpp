/*
 * Decides whether the car should do something else before heading for its target: take a portal
 * that shortens the way or, when no ground path exists, see to a locked door and its key. Next
 * compares routes by PathLength, which reuses one corner buffer for every measurement. Each
 * outcome leaves through Say, which logs a message when it changes.
 */
#include "app/BotPassages.h"

#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/navigation/NavMeshWorld.h"
#include "framework/base/Registry.h"
#include "framework/entity/Entity.h"
#include "framework/entity/EntityComponent.h"
#include "framework/log/Log.h"
#include "game/level/LockDoor.h"
#include "game/level/Protal.h"
#include "game/level/ProtalEntry.h"
#include "game/level/ProtalExit.h"
#include "game/units/Key.h"

namespace korvane_app {

namespace {

// A finite number, so legs can still be added and compared: with no direct path, any portal route
// of ordinary length wins, while one with an unreachable leg loses.
constexpr float kUnreachable = 1e6f;
constexpr float kArrived = 2.5f;       // [m] a path ending this near its target gets there
constexpr float kPortalSaving = 8.f;   // [m] a portal is worth it when it saves this much
constexpr float kPortalShare = 0.85f;  // and the way through is at most this share of the way round

float FlatDistance(eng::Vector3 a, eng::Vector3 b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

// Searches every root of every scene on each call. All roots share one list, so
// GetComponentsInChildren has to add to it, not replace it.
template <class T>
std::vector<T*> LiveInWorld(eng::World& world) {
    std::vector<T*> out;
    for (const auto& scene : world.Scenes())
        for (eng::GameObject* root : scene->Roots()) root->GetComponentsInChildren<T>(out);
    return out;
}

}  // namespace

float BotPassages::PathLength(eng::World& world, eng::Vector3 from, eng::Vector3 to) {
    auto* nav = world.GetSystem<eng::NavMeshWorld>();
    if (!nav || !nav->EnsureMesh() || !nav->CalculatePath(from, to, -1, m_corners) || m_corners.empty())
        return kUnreachable;
    // A path can end at the nearest point it could get to, so its end is checked against the
    // target.
    if (FlatDistance(m_corners.back(), to) > kArrived) return kUnreachable;
    // The stretch from the start to the first corner counts too: from (0, 0) by corners (3, 0) and
    // (3, 4) the length is 3 + 4 = 7.
    float length = FlatDistance(from, m_corners.front());
    for (std::size_t i = 1; i < m_corners.size(); ++i) length += FlatDistance(m_corners[i - 1], m_corners[i]);
    return length;
}

BotPassages::Errand BotPassages::Say(const char* what, Errand errand) {
    // Compares pointers, not text, so callers pass string literals. A null in between clears the
    // memory, and the same message is then logged again when its errand resumes.
    if (what != m_said && what) fw::Log::Info("Bot: {0}", what);
    m_said = what;
    return errand;
}

BotPassages::Errand BotPassages::Next(eng::World& world, eng::Vector3 car, const eng::Vector3* target) {
    if (!target) return Say(nullptr, {});
    const float direct = PathLength(world, car, *target);

    // A portal whose far end is much nearer the fight.
    for (const Korvane::Protal* portal : LiveInWorld<Korvane::Protal>(world)) {
        const Korvane::ProtalEntry* in = portal->entry.Get();
        const Korvane::ProtalExit* out = portal->exit.Get();
        if (!in || !out || portal->GetGameObject().IsDestroyRequested()) continue;
        const eng::Vector3 entry = in->GetTransform().GetPosition();
        // The jump between the two ends costs nothing; only the drive to the entry and the drive
        // from the exit count.
        const float through =
            PathLength(world, car, entry) + PathLength(world, out->GetTransform().GetPosition(), *target);
        // Both limits must hold: for a direct 40 m the way through must be under 32 m (the 8 m
        // saving decides), for 100 m under 85 m (the share decides). The first portal that passes
        // is taken, even if a later one is shorter.
        if (through < direct * kPortalShare && through + kPortalSaving < direct)
            return Say("taking the portal", {Errand::Kind::Go, entry});
    }
    // Doors matter only when the target cannot be reached, so a locked door beside an open route
    // is left alone.
    if (direct < kUnreachable) return Say(nullptr, {});

    // Out of reach on the ground: a locked door may be in the way.
    const std::vector<Korvane::LockDoor*> doors = LiveInWorld<Korvane::LockDoor>(world);
    const Korvane::LockDoor* door = nullptr;
    float doorDistance = std::numeric_limits<float>::max();
    // The nearest shut door is found by straight distance from the car, not by path.
    for (const Korvane::LockDoor* d : doors)
        if (!d->IsOpen() && FlatDistance(d->GetTransform().GetPosition(), car) < doorDistance) {
            door = d;
            doorDistance = FlatDistance(d->GetTransform().GetPosition(), car);
        }
    auto* entities = fw::Registry::Get<fw::EntityComponent>();
    if (!door || !entities) return Say(nullptr, {});
    // The first available key in one of the three states below settles the errand. It is not
    // matched to the chosen door.
    for (const fw::Entity* entity : entities->GetAllLoadedEntities()) {
        const auto* key = dynamic_cast<const Korvane::Key*>(entity->Logic());
        if (!key || !key->Available() || !key->Data()) continue;
        const eng::Vector3 at = key->GetTransform().GetPosition();
        switch (key->Data()->keyStats) {
            case Korvane::KeyStats::HoldByPlayer:
                return Say("opening the locked door", {Errand::Kind::Go, door->GetTransform().GetPosition()});
            case Korvane::KeyStats::HoldByEnemy:
                return Say("fighting the key's carrier", {Errand::Kind::Fight, at});
            case Korvane::KeyStats::OnMap:
                return Say("fetching the key", {Errand::Kind::Go, at});
        }
    }
    // With no usable key the door cannot be dealt with, so no errand is given.
    return Say(nullptr, {});
}

}  // namespace korvane_app
