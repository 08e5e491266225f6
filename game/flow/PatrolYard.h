#pragma once
// A yard of thinking enemies for a fixture scene: patrolling and chasing cars, a squad of
// soldiers, a hostage that walks out of its room, and vultures.
//
// How this works: the scene carries the framework object, a navigation mesh and this
// component; the routes are Polyline children of this object (a unit names one by its index
// among them, -1 for none) and the vultures are VulturesSpawn children with `spawnOnStart` off.
// Once the tables are in it shows the player's car and every unit, starts their AI, and from
// then on watches them each frame: a route index that moves on is a route point reached, a
// car entering its chase state a chase, each soldier reached by a shout a shout heard, a
// hostage's rescue pickup that is taken a payment, its route's end an escape, and an enemy
// that has died (or is gone) a kill. `Find` hands the current world's yard to whoever reports.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Vector3.h"

namespace eng {
class ComponentRegistry;
class Reflector;
}  // namespace eng

namespace Korvane {

class Entity;
class Polyline;
class TargetableObject;

class PatrolYard final : public eng::Behaviour {
public:
    static void Reflect(eng::Reflector& r);

    int playerCarTypeId = 10003;
    eng::Vector3 playerSpot;
    float playerYaw = 0.f;  ///< [Units: degrees]
    /// One entry per enemy car; yaws and routes may be shorter (0 and -1).
    std::vector<int> carTypeIds;
    std::vector<eng::Vector3> carSpots;
    std::vector<float> carYaws;
    std::vector<int> carRoutes;
    /// The squad; only soldier `shouter` shouts to the others when hit (-1: all do).
    std::vector<int> soldierTypeIds;
    std::vector<eng::Vector3> soldierSpots;
    std::vector<float> soldierYaws;
    int shouter = 0;
    /// [Units: m] How far the shouter's shout carries (0: its template's notice radius).
    float shoutRadius = 0.f;
    /// The hostage (0: none): shown at its spot inside its room, walking out to its activate
    /// point, then running route `hostageRoute`.
    int hostageTypeId = 60003;
    eng::Vector3 hostageSpot;
    eng::Vector3 hostageActivatePoint;
    int hostageRoute = -1;
    /// The row an enemy drops when it dies.
    int dropRewardId = 80103;

    /// What happened so far in the yard.
    struct Tally {
        int enemies = 0;
        int kills = 0;
        int routePoints = 0;
        int chases = 0;
        int shoutsHeard = 0;
        bool hostageOut = false;      ///< walked out and cheered
        bool hostagePaid = false;     ///< its rescue pickup was taken
        bool hostageEscaped = false;  ///< it reached its route's end
    };

    /// The yard of the current world, or null.
    static PatrolYard* Find();

    bool Ready() const { return m_shown; }
    const Tally& Counts() const { return m_tally; }
    int Kills() const { return m_tally.kills; }
    float Money() const;
    int PlayerId() const { return m_playerId; }
    /// What happened, in order, as "kind@seconds": every chase, cheer, payment, escape and kill,
    /// the first route point and the first shout.
    const std::vector<std::string>& Record() const { return m_record; }

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    enum class Kind { Car, Soldier, Vulture };
    struct Enemy {
        int id = 0;
        Kind kind = Kind::Car;
        eng::Vector3 at;
        bool alive = true;
        int pathIndex = -1;
        bool chasing = false;
        bool started = false;
    };
    bool TablesLoaded() const;
    Polyline* Route(int index) const;
    void ShowAll();
    void Watch();
    void WatchHostage();
    /// Adds "kind@seconds" to the record (only the first of its kind with `firstOnly`).
    void Note(const char* kind, bool firstOnly = false);
    void HearShout(TargetableObject& person, Entity* attacker);

    std::vector<Enemy> m_enemies;
    int m_playerId = 0;
    int m_hostageId = 0;
    int m_hostageLastPoint = -1;
    bool m_rewardSeen = false;
    float m_seconds = 0.f;
    Tally m_tally;
    std::vector<std::string> m_record;
    bool m_shown = false;
};

/// Registers "PatrolYard".
void RegisterPatrolYardComponents(eng::ComponentRegistry& registry);

}  // namespace Korvane
