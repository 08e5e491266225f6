/*
 * Turns the saved progress into the next scene to load. Entering the state clears its start flag
 * and initialises three progress components; each update then polls the loading window and, once
 * the flag is set, reads the stored indices, brings map and chapter into range and hands them to
 * SetNextScene. That resolves a chapter row through FindStage and leaves scene id and game mode in
 * the procedure machine's variables, which have to be written before the state changes.
 */
#include "game/flow/ProcedureMenu.h"

#include <algorithm>
#include <string>

#include "framework/config/ConfigComponent.h"
#include "framework/datatable/DataTableComponent.h"
#include "framework/log/Log.h"
#include "framework/setting/SettingComponent.h"
#include "game/core/Constant.h"
#include "game/core/GameEntry.h"
#include "game/progress/BuyCarComponent.h"
#include "game/progress/ItemComponent.h"
#include "game/progress/ThreeToOneComponent.h"
#include "game/core/GameMode.h"
#include "game/data/DRChapter.h"
#include "game/flow/ProcedureChangeScene.h"
#include "game/ui/windows/LoadingWindow.h"

namespace Korvane {

// Subtracts step by step, so 23 goes to 17, 11 and then 5. A negative index comes back unchanged;
// FindStage finds no row for it and falls back to the first stage.
int32_t ProcedureMenu::NormalizeIndex(int32_t index) {
    while (index > kMaxIndex) index -= 6;
    return index;
}

const DRChapter* ProcedureMenu::FindStage(int32_t mapIndex, int32_t chapterIndex, int32_t stageIndex) {
    const auto* table = GameEntry::DataTable() ? GameEntry::DataTable()->GetDataTable<DRChapter>() : nullptr;
    if (!table) return nullptr;
    // A row id holds two digits each for chapter and stage: an index outside them names no row
    // (and would overflow the id).
    auto rowOf = [table](int32_t map, int32_t chapter, int32_t stage) -> const DRChapter* {
        const bool valid = map >= 0 && map <= kMaxIndex && chapter >= 0 && chapter < 100 && stage >= 0 && stage < 100;
        return valid ? table->GetDataRow(DRChapter::MakeId(map, chapter, stage)) : nullptr;
    };
    if (const DRChapter* row = rowOf(mapIndex, chapterIndex, stageIndex)) return row;
    // A stored stage the tables cannot serve (a damaged or hand-edited store) is mended so the
    // game goes on: the nearest stage of that chapter, else the first stage of the game.
    const int32_t nearest = std::clamp(stageIndex, 0, static_cast<int32_t>(Constant::GameDef::GameStageCountPerChapter));
    // Only the stage index is moved here: a stored 12 becomes 8, while a map or chapter without
    // rows misses again and drops through to the last fallback.
    if (const DRChapter* row = rowOf(mapIndex, chapterIndex, nearest)) {
        fw::Log::Warning("Stored stage {0}/{1}/{2} has no chapter row; stage {3} is played instead.", mapIndex,
                         chapterIndex, stageIndex, nearest);
        return row;
    }
    const DRChapter* first = rowOf(0, 0, 0);
    if (first)
        fw::Log::Warning("Stored stage {0}/{1}/{2} has no chapter row; the first stage is played instead.", mapIndex,
                         chapterIndex, stageIndex);
    return first;
}

void ProcedureMenu::SetNextScene(fw::ProcedureFsm& owner, int32_t mapIndex, int32_t chapterIndex, int32_t stageIndex) {
    const DRChapter* row = FindStage(mapIndex, chapterIndex, stageIndex);
    std::string configName;
    if (row) configName = row->SceneString();
    else fw::Log::Error("No Map,Check tempId: {0}", DRChapter::MakeId(mapIndex, chapterIndex, stageIndex));
    const int sceneId = GameEntry::Config() ? GameEntry::Config()->GetInt(configName) : 0;
    // The scene name alone decides the mode: "Rest" anywhere in it selects Rest, and every other
    // name selects Adventure.
    const GameMode mode = configName.find("Rest") != std::string::npos ? GameMode::Rest : GameMode::Adventure;
    owner.SetByte("GameMode", static_cast<uint8_t>(mode));
    owner.SetInt("NextSceneId", sceneId);
}

void ProcedureMenu::OnEnter(fw::ProcedureFsm& fsm) {
    ProcedureBase::OnEnter(fsm);
    // The flag is still set from an earlier visit to the menu; left so, it would skip the wait for
    // the loading window.
    m_StartGame = false;
    if (ItemComponent* items = GameEntry::ItemComponent()) items->Init();
    if (ThreeToOneComponent* choice = GameEntry::ThreeToOneComponent()) choice->Init();
    if (BuyCarComponent* shop = GameEntry::CarComponent()) shop->Init();
}

void ProcedureMenu::OnUpdate(fw::ProcedureFsm& fsm, float elapseSeconds, float realElapseSeconds) {
    ProcedureBase::OnUpdate(fsm, elapseSeconds, realElapseSeconds);
    // The kept model of "UILoading": no model, or status 0, means no animation is running.
    const std::optional<int> status = LoadingWindow::Status();
    // The flag latches, so an animation that starts later cannot take back a start already granted
    // here or by StartGame.
    if (!status || *status == 0) m_StartGame = true;
    if (!m_StartGame) return;

    const fw::SettingComponent* settings = GameEntry::Setting();
    // Without a settings component all three indices read as 0. The stage index is not normalised
    // because FindStage clamps it.
    const int32_t mapIndex = NormalizeIndex(settings ? settings->GetInt(Constant::GameDef::GameMapIndex, 0) : 0);
    const int32_t chapterIndex = NormalizeIndex(settings ? settings->GetInt(Constant::GameDef::GameChapterIndex, 0) : 0);
    const int32_t stageIndex = settings ? settings->GetInt(Constant::GameDef::GameStageIndex, 0) : 0;
    SetNextScene(fsm, mapIndex, chapterIndex, stageIndex);
    ChangeState<ProcedureChangeScene>(fsm);
}

}  // namespace Korvane
