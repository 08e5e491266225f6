#pragma once
// A small fight for a fixture scene: the player's car, a few enemy cars, coins and a key.
//
// How this works: the scene carries the framework object (entity manager and its groups, the
// tables, settings, money, item component, camera controller and touch stick) and this
// component. On start it reads the tables the units need; once they are in it shows the
// player's car, the enemies, the coins and the key at the spots given, and switches the stick
// on. Every frame it looks at each enemy it showed: one that has died (or is gone) counts as a
// kill and drops a coin where it stood. `Find` hands the current world's range to whoever
// reports on the run.

#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Vector3.h"

namespace eng {
class ComponentRegistry;
class Reflector;
}  // namespace eng

namespace Korvane {

class CombatRange final : public eng::Behaviour {
public:
    static void Reflect(eng::Reflector& r);

    int playerCarTypeId = 10001;
    eng::Vector3 playerSpot;
    /// [Units: degrees] The player's car's yaw at the start.
    float playerYaw = 0.f;
    int enemyTypeId = 10103;
    std::vector<eng::Vector3> enemySpots;
    /// [Units: degrees] One yaw per enemy spot; missing ones are 0.
    std::vector<float> enemyYaws;
    /// The reward row each coin pays, the row an enemy drops when it dies.
    int coinRewardId = 80102;
    int dropRewardId = 80103;
    std::vector<eng::Vector3> coinSpots;
    int keyTypeId = 90002;
    eng::Vector3 keySpot;

    /// The range of the current world, or null.
    static CombatRange* Find();

    bool Ready() const { return m_shown; }
    int Kills() const { return m_kills; }
    int Enemies() const { return static_cast<int>(m_enemies.size()); }
    /// The player's balance (0 without the money component).
    float Money() const;
    /// The player's car's entity id, 0 before it is shown.
    int PlayerId() const { return m_playerId; }

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    struct Enemy {
        int id = 0;
        eng::Vector3 at;
        bool alive = true;
    };
    bool TablesLoaded() const;
    void ShowAll();
    void CountTheDead();

    std::vector<Enemy> m_enemies;
    int m_playerId = 0;
    int m_kills = 0;
    bool m_shown = false;
};

/// Registers "CombatRange" and "ScriptedDrive".
void RegisterCombatRangeComponents(eng::ComponentRegistry& registry);

}  // namespace Korvane
