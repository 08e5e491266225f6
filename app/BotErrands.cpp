/*
 * Turns the stage's hostage rooms and exit door into one request per call: do nothing, go to a
 * point, or hold still. Next settles it in a fixed order: a moving door, a room being opened, the
 * nearest shut room, then the open exit. It works on references that Scan refreshes at intervals,
 * and both of its timers advance only by the `dt` passed in.
 */
#include "app/BotErrands.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "framework/base/Registry.h"
#include "framework/entity/Entity.h"
#include "framework/entity/EntityComponent.h"
#include "game/level/ExitDoor.h"
#include "game/level/HostageRoom.h"
#include "game/units/NeutralPerson.h"

namespace korvane_app {

namespace {

// A new stage's rooms and door can go unnoticed for up to this long.
constexpr float kRescanSeconds = 1.f;
constexpr float kQuietRadius = 16.f;      // [m] no hostile nearer: time to see to a room
constexpr float kWaitSpot = 2.2f;         // [m] the waiting spot's distance in front of the doors
constexpr float kHostagePatience = 25.f;  // [s] at most, waiting for hostages to get away

float FlatDistance(eng::Vector3 a, eng::Vector3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

// State 1 counts as shut too, which is why Next tests for it separately.
bool Closed(const Korvane::HostageRoom& room) { return room.triggetState != 2; }

}  // namespace

void BotErrands::Scan(eng::World& world) {
    const Korvane::ExitDoor* before = m_door.Get();
    m_rooms.clear();
    m_door = nullptr;
    for (const auto& scene : world.Scenes())
        for (eng::GameObject* root : scene->Roots()) {
            std::vector<Korvane::HostageRoom*> rooms;
            root->GetComponentsInChildren<Korvane::HostageRoom>(rooms);
            for (Korvane::HostageRoom* room : rooms) m_rooms.emplace_back(room);
            // The first door found is kept, and later roots are not searched for another.
            if (!m_door.Get()) m_door = root->GetComponentInChildren<Korvane::ExitDoor>();
        }
    if (m_door.Get() != before) m_waitedForHostages = 0.f;  // a new stage: new patience
}

// True while a living neutral person is still loaded; a dead one does not keep the car waiting.
bool BotErrands::HostagesOut() {
    auto* entities = fw::Registry::Get<fw::EntityComponent>();
    if (!entities) return false;
    for (const fw::Entity* entity : entities->GetAllLoadedEntities())
        if (const auto* person = dynamic_cast<const Korvane::NeutralPerson*>(entity->Logic()); person && !person->IsDead())
            return true;
    return false;
}

BotErrands::Want BotErrands::Next(eng::World& world, eng::Vector3 car, float hostileDistance, float dt,
                                  eng::Vector3& goal) {
    // The counter starts at a huge value, so the first call scans at once.
    if ((m_sinceScan += dt) >= kRescanSeconds) {
        m_sinceScan = 0.f;
        Scan(world);
    }
    const Korvane::ExitDoor* door = m_door.Get();
    if (door && door->IsMoving()) return Want::Hold;

    // The nearest room still shut: wait in front of it once the fight around is quiet.
    const Korvane::HostageRoom* nearest = nullptr;
    float best = 0.f;
    for (const auto& ref : m_rooms) {
        const Korvane::HostageRoom* room = ref.Get();
        // A room may have gone since the last scan, so each reference is checked again here.
        if (!room || !room->IsLive() || !Closed(*room)) continue;
        if (room->triggetState == 1) return Want::Hold;  // its bar is filling
        const float d = FlatDistance(room->GetTransform().GetPosition(), car);
        if (!nearest || d < best) {
            nearest = room;
            best = d;
        }
    }
    // If hostiles are too near, `nearest` stays set and the check below returns Nothing, so the
    // car does not leave while a room is shut.
    if (nearest && hostileDistance > kQuietRadius) {
        // The spot is given in the room's own space, so it turns with the room.
        goal = nearest->GetTransform().TransformPoint({0.f, 0.f, kWaitSpot});
        return Want::Go;
    }

    if (!door || !door->IsOpen() || nearest) return Want::Nothing;
    // Patience runs only while the exit is open and hostages remain, and it adds up over the whole
    // stage. Once 25 s are used up, the car goes without waiting further.
    if (HostagesOut() && (m_waitedForHostages += dt) < kHostagePatience) return Want::Hold;
    if (const eng::Transform* aim = door->aimPoint.Get()) {
        goal = aim->GetPosition();
        return Want::Go;
    }
    return Want::Nothing;
}

}  // namespace korvane_app
