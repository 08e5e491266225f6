#pragma once
// The run's record of stage results, in the order the stages ended: the game modes add one
// entry at each stage end; the run report and the bot read them. A context of the world, so
// each run starts with an empty log.

#include <string>
#include <vector>

namespace eng {
class World;
}

namespace Korvane {

struct StageResult {
    int map = 0;
    int chapter = 0;
    int stage = 0;
    std::string mode;    ///< "Adventure", "Rest", ...
    std::string result;  ///< "GameSuccess", "GameFail" or "GameReturn"
    double simSeconds = 0;  ///< game seconds the stage was played
    int kills = 0;
    int hostages = 0;
    long long moneyBefore = 0;
    long long moneyAfter = 0;
};

class StageLog {
public:
    /// The current world's log (created on first use); the world must exist.
    static StageLog& Current();
    static StageLog& Of(eng::World& world);

    void Add(StageResult result) { m_results.push_back(std::move(result)); }
    const std::vector<StageResult>& Results() const { return m_results; }

private:
    std::vector<StageResult> m_results;
};

}  // namespace Korvane
