#pragma once
// Where the bot drives in a fight, from what a player sees: its own car, the hostile units and
// the pickups lying about. It collects nearby pickups, closes on the nearest hostile until it
// is well inside the weapon's reach, holds there facing it while the weapon has it in sight
// (the weapon aims and fires by itself), closes in further when cover hides it, backs off when
// one comes too close, and follows the navigation mesh around walls.
// A car that pushes the stick but does not move for a while is stuck: it swerves for a moment.
// The stage's structures come first when they ask for the car (BotErrands).

#include <vector>

#include "app/BombDodge.h"
#include "app/BotPassages.h"
#include "app/BotErrands.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

namespace eng {
class World;
}

namespace korvane_app {

class BotPilot {
public:
    /// What the pilot sees this frame.
    struct Sight {
        bool hasCar = false;
        eng::Vector3 car;
        eng::Vector3 forward{0, 0, 1};
        float reach = 10.f;  ///< [Units: m] the weapon's attack radius
        bool aiming = false;
        float health = 1.f;  ///< the car's HP over its maximum  ///< the weapon holds a target (it sees one in its cone)
        std::vector<eng::Vector3> hostiles;
        std::vector<eng::Vector3> pickups;
        std::vector<BombDodge::Bomb> bombs;  ///< air-strike bombs about to go off
        float stickTurnDegrees = 0.f;  ///< the touch control's extra turn of the stick's heading
    };

    /// Reads the running game into `sight`; false when there is no living player car.
    static bool Look(eng::World& world, Sight& sight);

    /// The stick for this frame (zero to let go). `dt` is the frame's game time.
    eng::Vector2 Drive(eng::World& world, const Sight& sight, float dt);

private:
    eng::Vector3 NextCorner(eng::World& world, eng::Vector3 from, eng::Vector3 to);
    eng::Vector2 StickTowards(const Sight& sight, eng::Vector3 direction, float throttle) const;

    BotErrands m_errands;
    std::vector<eng::Vector3> m_corners;
    BotPassages m_passages;
    eng::Vector3 m_lastPosition;
    float m_stillFor = 0.f;
    float m_swerveFor = 0.f;
    float m_swerveSign = 1.f;
    float m_blindFor = 0.f;
    float m_holdFor = 0.f;
    float m_sinceProgress = 0.f;
    float m_roamFor = 0.f;
    std::size_t m_progressHostiles = 0;
    eng::Vector3 m_roamGoal;
    float m_orbitFor = 0.f;
    float m_backingFor = 0.f;  // [s] backing off without a break
    float m_standFor = 0.f;    // [s] left of turning on a chaser instead
    std::size_t m_lastHostileCount = 0;
    std::size_t m_lastPickupCount = 0;
    float m_chasingPickupFor = 0.f;
    float m_ignorePickupsFor = 0.f;  // [s] in reach of a hostile without the weapon seeing one
};

}  // namespace korvane_app
