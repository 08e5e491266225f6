/*
 * Waits in the menu until the loading window is idle, then picks the next stage from the saved
 * map, chapter and stage indices and hands over to ProcedureChangeScene. The choice travels in the
 * state machine's data as "GameMode" and "NextSceneId", which SetNextScene writes before the state
 * changes. Entering also prepares the menu components and the player's save node.
 */
#include "game/shell/ProcedureMenu.h"

#include <string>

#include "framework/config/ConfigComponent.h"
#include "framework/datanode/DataNodeComponent.h"
#include "framework/datatable/DataTableComponent.h"
#include "framework/log/Log.h"
#include "framework/setting/SettingComponent.h"
#include "game/data/DRChapter.h"
#include "game/shell/Constant.h"
#include "game/shell/GameEntry.h"
#include "game/shell/GameMode.h"
#include "game/shell/ProcedureChangeScene.h"
#include "game/shell/ShellHooks.h"

namespace Korvane {

// Folds large indices back into 5 to 10 by steps of 6: 11 becomes 5, 16 becomes 10, and 17 passes
// 11 to reach 5. Values up to 10, including negative ones, stay unchanged.
int32_t ProcedureMenu::NormalizeIndex(int32_t index) {
    while (index > 10) index -= 6;
    return index;
}

void ProcedureMenu::SetNextScene(fw::ProcedureFsm& owner, int32_t mapIndex, int32_t chapterIndex, int32_t stageIndex) {
    const int32_t tempId = DRChapter::MakeId(mapIndex, chapterIndex, stageIndex);
    const auto* table = GameEntry::DataTable ? GameEntry::DataTable->GetDataTable<DRChapter>() : nullptr;
    const DRChapter* row = table ? table->GetDataRow(tempId) : nullptr;
    std::string configName;
    if (row) configName = row->SceneString();
    else fw::Log::Error("No Map,Check tempId: {0}", tempId);
    const int sceneId = GameEntry::Config ? GameEntry::Config->GetInt(configName) : 0;
    // The mode comes from the scene's config name: a name containing "Rest", with that exact case,
    // selects Rest and others select Adventure. A missing row logs an error and also ends up as
    // Adventure. Survival is not chosen here.
    const GameMode mode = configName.find("Rest") != std::string::npos ? GameMode::Rest : GameMode::Adventure;
    owner.SetByte("GameMode", static_cast<uint8_t>(mode));
    owner.SetInt("NextSceneId", sceneId);
}

void ProcedureMenu::OnEnter(fw::ProcedureFsm& fsm) {
    ProcedureBase::OnEnter(fsm);
    // The flag may still be true from an earlier visit, which would skip the wait for the loading
    // window.
    m_StartGame = false;
    if (ShellHooks::initMenuComponents) ShellHooks::initMenuComponents();
    fw::DataNodeComponent* nodes = GameEntry::DataNode;
    // Creates the save data only when the node does not exist yet, so coming back to the menu does
    // not replace the data of the running session.
    if (nodes && !nodes->GetNode(Constant::GameDef::PlayerDataSaveNode) && ShellHooks::newPlayerDataSave)
        nodes->SetData(Constant::GameDef::PlayerDataSaveNode, ShellHooks::newPlayerDataSave());
}

void ProcedureMenu::OnUpdate(fw::ProcedureFsm& fsm, float elapseSeconds, float realElapseSeconds) {
    ProcedureBase::OnUpdate(fsm, elapseSeconds, realElapseSeconds);
    // The kept model of "UILoading": no model, or status 0, means no animation is running.
    const std::optional<int> status = ShellHooks::loadingWindowStatus ? ShellHooks::loadingWindowStatus() : std::nullopt;
    // A missing hook counts as idle too, so the menu cannot get stuck waiting for a window that
    // does not exist.
    if (!status || *status == 0) m_StartGame = true;
    if (!m_StartGame) return;

    const fw::SettingComponent* settings = GameEntry::Setting;
    // The indices are read only once the wait is over, so changes made to the settings in the
    // meantime still count. Map and chapter are folded by NormalizeIndex, while the stage index is
    // used as stored.
    const int32_t mapIndex = NormalizeIndex(settings ? settings->GetInt(Constant::GameDef::GameMapIndex, 0) : 0);
    const int32_t chapterIndex = NormalizeIndex(settings ? settings->GetInt(Constant::GameDef::GameChapterIndex, 0) : 0);
    const int32_t stageIndex = settings ? settings->GetInt(Constant::GameDef::GameStageIndex, 0) : 0;
    SetNextScene(fsm, mapIndex, chapterIndex, stageIndex);
    ChangeState<ProcedureChangeScene>(fsm);
}

}  // namespace Korvane
