#pragma once
// The stage rules the validator can check without playing: in an adventure scene one entity
// producer whose first phase has a spawn pose and whose first batch waits for at least one
// recorded unit, recorded enemies only, first-wave enemies out of the waiting car's sight
// (22 units), walkable ground with its top at y 0 under the world origin and no blocking
// navigation source there; in a rest scene a main camera and ground under the origin; and on
// soldier templates an animator whose "Attack" state raises "FightHit" (the soldier's shot).
// Positions follow each object's parents (translation, yaw and scale).

#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tools/validator/ContentFiles.h"
#include "tools/validator/ContentViolation.h"

namespace Korvane {

class ContentStageRules {
public:
    /// Rules of a fight stage; `isEnemy` tells whether a type id is a unit that must die.
    static void CheckFight(const std::string& file, const nlohmann::json& scene, const std::function<bool(int)>& isEnemy,
                           std::vector<ContentViolation>& out);
    /// Rules of a rest stage.
    static void CheckRest(const std::string& file, const nlohmann::json& scene, std::vector<ContentViolation>& out);
    /// The soldier template `templateAsset` (shown for `row` of `table`) must raise "FightHit".
    static void CheckSoldier(const ContentFiles& files, const std::string& templateAsset, const std::string& table,
                             const std::string& row, std::vector<ContentViolation>& out);

    /// Distance the first wave keeps from the spawn pose.
    static constexpr double kFirstWaveDistance = 22.0;
};

}  // namespace Korvane
