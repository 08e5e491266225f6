/*
 * Turns the result of a stage into new stage, chapter and map indexes and a car record.
 * `SaveGameProgress` reads all three indexes first, changes the local copies by result, has
 * `SaveData` write the car, and then stores the indexes. The rest of the game is reached through
 * the callbacks and the car state in `Context`, so the caller decides what takes part.
 */
#include "game/progress/GameProgress.h"

#include <algorithm>
#include <climits>
#include <memory>

#include "framework/log/Log.h"
#include "framework/setting/SettingComponent.h"
#include "game/core/Constant.h"
#include "game/core/GameEntry.h"
#include "game/progress/PlayerDataSave.h"
#include "game/progress/ProgressKeys.h"

namespace Korvane {

namespace {

// A stored index outside its range (a damaged or hand-edited store) would lead the menu to a
// chapter row that does not exist; it is read as the nearest valid index.
int ReadIndex(const fw::SettingComponent* store, const SettingKey<int>& key, int max) {
    const int value = Settings::Get(store, key);
    // With a maximum of 8, a stored 12 reads as 8 and a stored -2 as 0.
    const int clamped = std::clamp(value, 0, max);
    if (clamped != value) fw::Log::Warning("Setting '{}' holds {}, outside 0 to {}; it reads as {}.", key.name, value, max, clamped);
    return clamped;
}

// An empty `std::function` throws when called, so a callback the caller left out is skipped here.
void Call(const std::function<void()>& f) {
    if (f) f();
}

}  // namespace

bool GameProgress::SaveData(bool reset, const Context& context) {
    CarState state;
    if (reset) {
        // Shield and HP are not set on this path; they keep the 0 that `CarState` starts with.
        state.carId = Settings::Get(GameEntry::Setting(), ProgressKeys::PlayerEquipCarID);
        state.weaponId = context.weaponOfCar ? context.weaponOfCar(state.carId) : 0;
    } else if (context.liveCar) {
        state = *context.liveCar;
    } else {
        fw::Log::Warning("There is no player car to save; the car record stays as it was.");
        return false;
    }
    auto record = std::make_shared<PlayerDataSave>();
    record->SetCurShield(state.shield);
    record->SetCurHp(state.hp);
    record->SetCurCarID(state.carId);
    record->SetCurWeaponID(state.weaponId);
    return PlayerDataSave::StoreInNode(GameEntry::DataNode(), std::move(record));
}

GameProgress::Outcome GameProgress::SaveGameProgress(std::string_view result, const Context& context) {
    fw::SettingComponent* store = GameEntry::Setting();
    // Map and chapter only ever grow; they have no upper bound but the int's.
    int m = ReadIndex(store, ProgressKeys::GameMapIndex, INT_MAX);
    // Nine stages have the indexes 0 to 8.
    int s = ReadIndex(store, ProgressKeys::GameStageIndex, StagesPerChapter - 1);
    int c = ReadIndex(store, ProgressKeys::GameChapterIndex, INT_MAX);

    Outcome outcome;
    if (result == Constant::GameDef::GameSuccess) {
        // Index 7 gives 8, which is below 9, so the stage advances; index 8 gives 9 and completes
        // the chapter.
        if (s + 1 >= StagesPerChapter) {
            outcome.row = Row::ChapterWon;
            Call(context.resetRewardCounts);
            outcome.openBossEnd = true;
            // At `INT_MAX` the index stays put, because a signed increment past it is undefined.
            if (m < INT_MAX) ++m;
            if (c < INT_MAX) ++c;
            s = 0;
            outcome.carWritten = SaveData(true, context);
        } else {
            outcome.row = Row::StageWon;
            ++s;
            outcome.carWritten = SaveData(false, context);
        }
        Settings::Set(store, ProgressKeys::GameStageIndex, s);
    } else if (result == Constant::GameDef::GameFail) {
        outcome.row = Row::Failed;
        outcome.carWritten = SaveData(true, context);
        Call(context.resetRewardCounts);
        Settings::Set(store, ProgressKeys::GameStageIndex, 0);
    }
    // Has to follow the resets above, so that the counts written out after a failure or a finished
    // chapter are the zeroed ones.
    Call(context.saveRewardCounts);
    // Written for every result, so an out-of-range chapter or map index is replaced by its clamped
    // value even when the stage changed nothing.
    Settings::Set(store, ProgressKeys::GameChapterIndex, c);
    Settings::Set(store, ProgressKeys::GameMapIndex, m);
    return outcome;
}

}  // namespace Korvane
