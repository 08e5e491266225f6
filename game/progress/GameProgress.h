#pragma once
// What the end of a stage writes to the player's progress.
//
// The result string picks one row:
//   "GameSuccess", not the chapter's last stage: stage + 1; the car record from the live car.
//   "GameSuccess" on the last stage (index 8): stage 0, chapter and map + 1, reward counts reset,
//       the car record reset to the equipped car; the boss-end window is due.
//   "GameFail": stage 0; the car record reset; then the reward counts reset.
//   anything else ("GameReturn"): stage and car record unchanged.
// After the row the reward counts are written out, then the chapter and map keys. Nothing here
// saves the store; the next scene change does.

#include <functional>
#include <optional>
#include <string_view>

namespace Korvane {

class PlayerDataSave;

class GameProgress {
public:
    static constexpr int StagesPerChapter = 9;

    /// The player's car as the stage leaves it.
    struct CarState {
        int shield = 0;
        int hp = 0;
        int carId = 0;
        int weaponId = 0;
        bool operator==(const CarState&) const = default;
    };

    /// What the stage end needs from the rest of the game.
    struct Context {
        /// The live player car; absent when none was shown.
        std::optional<CarState> liveCar;
        /// The car shop's weapon of a car; 0 (or no function) when the car is not listed.
        std::function<int(int carId)> weaponOfCar;
        /// The three-to-one reward counts: back to zero, and written out.
        std::function<void()> resetRewardCounts;
        std::function<void()> saveRewardCounts;
    };

    enum class Row { StageWon, ChapterWon, Failed, Unchanged };

    struct Outcome {
        Row row = Row::Unchanged;
        /// The stage completed its chapter: the boss-end window opens before the stage ends.
        bool openBossEnd = false;
        /// The car record was written (and stored in the data node).
        bool carWritten = false;
    };

    /// Applies the row of `result` to the run's settings and data node.
    static Outcome SaveGameProgress(std::string_view result, const Context& context);

    /// Writes the car record: the live car, or with `reset` shield 0, HP 0, the equipped car and
    /// its weapon; then stores it in the data node. Without `reset` and without a live car
    /// nothing is written (false, with a warning).
    static bool SaveData(bool reset, const Context& context);
};

}  // namespace Korvane
