#pragma once
// The errands a stage's structures give the bot besides the fight: it waits in front of a
// hostage room until the room opens, and once the exit door stands open it drives in — after
// it has opened the rooms left and the hostages let out have got away, so they count.
//
// It goes to a room only while no hostile is near (the car's gun fights from the waiting spot
// once it is there), and it lets go of the stick while it waits and while the door carries the
// car in.

#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"

namespace eng {
class World;
}

namespace Korvane {
class ExitDoor;
class HostageRoom;
}  // namespace Korvane

namespace korvane_app {

class BotErrands {
public:
    enum class Want { Nothing, Go, Hold };

    /// What the structures ask of the car at `car` this frame; `goal` is where to go for `Go`.
    /// `hostileDistance` is the nearest hostile's distance (none: a huge value).
    Want Next(eng::World& world, eng::Vector3 car, float hostileDistance, float dt, eng::Vector3& goal);

private:
    void Scan(eng::World& world);
    static bool HostagesOut();

    std::vector<eng::Ref<Korvane::HostageRoom>> m_rooms;
    eng::Ref<Korvane::ExitDoor> m_door;
    float m_sinceScan = 1e9f;
    float m_waitedForHostages = 0.f;
};

}  // namespace korvane_app
