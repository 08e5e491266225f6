/*
 * Tears down the running stage and loads the next one. Entering clears sounds, entities and loaded
 * scenes, looks up the scene row for the id in the state machine's data and requests the load; the
 * scene events then report back, and the success handler sets the flag that OnUpdate polls before
 * it changes state. Handlers act only on events that carry this procedure's own token, and leaving
 * drops the subscriptions made on entry.
 */
#include "game/flow/ProcedureChangeScene.h"

#include <fmt/format.h>

#include "framework/base/BaseComponent.h"
#include "framework/datatable/DataTableComponent.h"
#include "framework/entity/EntityComponent.h"
#include "framework/base/Registry.h"
#include "framework/event/EventComponent.h"
#include "framework/event/LoadSceneDependencyAssetEventArgs.h"
#include "framework/event/LoadSceneFailureEventArgs.h"
#include "framework/event/LoadSceneSuccessEventArgs.h"
#include "framework/event/LoadSceneUpdateEventArgs.h"
#include "framework/log/Log.h"
#include "framework/scene/SceneComponent.h"
#include "framework/setting/SettingComponent.h"
#include "framework/sound/SoundComponent.h"
#include "game/data/AssetUtility.h"
#include "game/data/DRScene.h"
#include "game/core/Constant.h"
#include "game/core/GameEntry.h"
#include "game/flow/ProcedureMain.h"
#include "game/flow/ProcedureMenu.h"
#include "game/presentation/SoundExtension.h"
#include "game/ui/windows/LoadingWindow.h"
#include "game/ui/windows/UILoadingModel.h"

namespace Korvane {

namespace {
// Has no data because only its identity counts: the pointer goes out with the load request and
// comes back in the events, where IsMine compares it.
struct ChangeSceneToken final : fw::Referenceable {};
}  // namespace

// One token is made per procedure object and reused for every load it requests.
ProcedureChangeScene::ProcedureChangeScene() : m_Self(std::make_shared<ChangeSceneToken>()) {}

void ProcedureChangeScene::OnEnter(fw::ProcedureFsm& fsm) {
    ProcedureBase::OnEnter(fsm);
    // The procedure object is entered again for each scene change, so a flag left true by the
    // previous one would make OnUpdate leave before the new scene is loaded.
    m_IsChangeSceneComplete = false;
    // Subscribing comes before the LoadScene call below, so no event of that load can be missed.
    if (fw::EventComponent* events = GameEntry::Event()) {
        events->Subscribe(fw::LoadSceneSuccessEventArgs::EventId, fw::EventHandler(this, &ProcedureChangeScene::OnLoadSceneSuccess));
        events->Subscribe(fw::LoadSceneFailureEventArgs::EventId, fw::EventHandler(this, &ProcedureChangeScene::OnLoadSceneFailure));
        events->Subscribe(fw::LoadSceneUpdateEventArgs::EventId, fw::EventHandler(this, &ProcedureChangeScene::OnLoadSceneUpdate));
        events->Subscribe(fw::LoadSceneDependencyAssetEventArgs::EventId,
                          fw::EventHandler(this, &ProcedureChangeScene::OnLoadSceneDependencyAsset));
        m_Subscribed = true;
    }

    // Sounds still loading are stopped as well as those already loaded; otherwise they could start
    // once the new scene is up. The entities below are treated the same way.
    if (fw::SoundComponent* sound = GameEntry::Sound()) {
        sound->StopAllLoadingSounds();
        sound->StopAllLoadedSounds();
    }
    if (fw::EntityComponent* entity = GameEntry::Entity()) {
        entity->HideAllLoadingEntities();
        entity->HideAllLoadedEntities();
    }
    if (fw::SceneComponent* scene = GameEntry::Scene())
        for (const std::string& name : scene->GetLoadedSceneAssetNames()) scene->UnloadScene(name);
    if (GameEntry::Base()) GameEntry::Base()->ResetNormalGameSpeed();

    // A one-shot request: the flag is cleared here, so later scene changes skip this cover unless
    // it is set again.
    if (fsm.GetBool("PreloadMenu")) {
        // The first-load cover; without a window the load simply shows nothing.
        if (!LoadingWindow::Open(UILoadingModel::StatusPreload)) fw::Log::Warning("The loading window could not be opened.");
        fsm.SetBool("PreloadMenu", false);
    }

    const int sceneId = fsm.GetInt("NextSceneId");
    // Kept for OnUpdate, which runs after the load: id 1 leads to ProcedureMenu, any other id with
    // a row, say 2, to ProcedureMain.
    m_ChangeToMenu = sceneId == MenuSceneId;
    const auto* table = GameEntry::DataTable() ? GameEntry::DataTable()->GetDataTable<DRScene>() : nullptr;
    const DRScene* row = table ? table->GetDataRow(sceneId) : nullptr;
    // Covers a missing table component, a missing table and an unknown id alike. The complete flag
    // stays false, so OnUpdate never changes state from here.
    if (!row) {
        fw::Log::Warning("Can not load scene '{0}' from data table.", sceneId);
        return;
    }
    if (GameEntry::Scene())
        GameEntry::Scene()->LoadScene(AssetUtility::GetSceneAsset(row->AssetName()), Constant::AssetPriority::SceneAsset,
                                    m_Self);
    // Remembered now and played only by the success handler, so the music does not start over a
    // scene that is still loading.
    m_BackgroundMusicId = row->BackgroundMusicId();
    if (GameEntry::Setting()) GameEntry::Setting()->Save();
}

void ProcedureChangeScene::OnLeave(fw::ProcedureFsm& fsm, bool isShutdown) {
    if (GameEntry::Setting()) GameEntry::Setting()->Save();
    // At shutdown the event pool may have gone first; its handlers went with it.
    if (m_Subscribed && GameEntry::Event() && fw::Registry::Contains(GameEntry::Event())) {
        fw::EventComponent* events = GameEntry::Event();
        // Each handler is built from the same object and method as in OnEnter, so it names the
        // subscription made there.
        events->Unsubscribe(fw::LoadSceneSuccessEventArgs::EventId, fw::EventHandler(this, &ProcedureChangeScene::OnLoadSceneSuccess));
        events->Unsubscribe(fw::LoadSceneFailureEventArgs::EventId, fw::EventHandler(this, &ProcedureChangeScene::OnLoadSceneFailure));
        events->Unsubscribe(fw::LoadSceneUpdateEventArgs::EventId, fw::EventHandler(this, &ProcedureChangeScene::OnLoadSceneUpdate));
        events->Unsubscribe(fw::LoadSceneDependencyAssetEventArgs::EventId,
                            fw::EventHandler(this, &ProcedureChangeScene::OnLoadSceneDependencyAsset));
    }
    // Reset even when the unsubscribing was skipped, so the next entry starts from a clean state.
    m_Subscribed = false;
    ProcedureBase::OnLeave(fsm, isShutdown);
}

void ProcedureChangeScene::OnUpdate(fw::ProcedureFsm& fsm, float elapseSeconds, float realElapseSeconds) {
    ProcedureBase::OnUpdate(fsm, elapseSeconds, realElapseSeconds);
    // The state change waits for an update instead of happening inside the event handler.
    if (!m_IsChangeSceneComplete) return;
    if (m_ChangeToMenu) ChangeState<ProcedureMenu>(fsm);
    else ChangeState<ProcedureMain>(fsm);
}

void ProcedureChangeScene::OnLoadSceneSuccess(eng::Object*, const fw::EventArgs& e) {
    const auto& ne = static_cast<const fw::LoadSceneSuccessEventArgs&>(e);
    // Scene loads requested elsewhere raise the same event; without this check one of them could
    // end this change early.
    if (!IsMine(ne.userData)) return;
    fw::Log::Debug("Load scene '{0}' OK.", ne.sceneAssetName);
    // An id of 0 or less means the scene has no music. The result is dropped, so music that fails
    // to play does not hold up the scene change.
    if (m_BackgroundMusicId > 0) (void)SoundExtension::PlayMusic(GameEntry::Sound(), m_BackgroundMusicId);
    m_IsChangeSceneComplete = true;
}

void ProcedureChangeScene::OnLoadSceneFailure(eng::Object*, const fw::EventArgs& e) {
    const auto& ne = static_cast<const fw::LoadSceneFailureEventArgs&>(e);
    if (!IsMine(ne.userData)) return;
    // Only logs: the complete flag stays false, which is what keeps OnUpdate from moving on.
    fw::Log::Error("Load scene '{0}' failure, error message '{1}'.", ne.sceneAssetName, ne.errorMessage);
}

void ProcedureChangeScene::OnLoadSceneUpdate(eng::Object*, const fw::EventArgs& e) {
    const auto& ne = static_cast<const fw::LoadSceneUpdateEventArgs&>(e);
    if (!IsMine(ne.userData)) return;
    // Progress is a fraction, so 0.256 is logged as "25.60%".
    fw::Log::Debug("Load scene '{0}' update, progress '{1}'.", ne.sceneAssetName, fmt::format("{:.2f}%", ne.progress * 100.f));
}

void ProcedureChangeScene::OnLoadSceneDependencyAsset(eng::Object*, const fw::EventArgs& e) {
    const auto& ne = static_cast<const fw::LoadSceneDependencyAssetEventArgs&>(e);
    if (!IsMine(ne.userData)) return;
    fw::Log::Debug("Load scene '{0}' dependency asset '{1}', count '{2}/{3}'.", ne.sceneAssetName, ne.dependencyAssetName,
                   ne.loadedCount, ne.totalCount);
}

}  // namespace Korvane
