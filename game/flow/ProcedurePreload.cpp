/*
 * Starts the startup loads in one go and counts their answers until the menu can be entered.
 * Entering subscribes to the load events, clears the bookkeeping and starts the loads, each of
 * which first registers its key as neither loaded nor answered. Events and font callbacks that
 * carry this procedure's own token end in Answer, which updates both maps and collects the error
 * lines. OnUpdate watches the loaded flags while HasFailed looks at the answered ones, so a
 * failure holds back the state change yet can be told from a slow load.
 */
#include "game/flow/ProcedurePreload.h"

#include <fmt/format.h>

#include "engine/ui/Font.h"
#include "framework/config/ConfigComponent.h"
#include "framework/datatable/DataTableComponent.h"
#include "framework/base/Registry.h"
#include "framework/event/EventComponent.h"
#include "framework/event/LoadConfigFailureEventArgs.h"
#include "framework/event/LoadConfigSuccessEventArgs.h"
#include "framework/event/LoadDataTableFailureEventArgs.h"
#include "framework/event/LoadDataTableSuccessEventArgs.h"
#include "framework/event/LoadDictionaryFailureEventArgs.h"
#include "framework/event/LoadDictionarySuccessEventArgs.h"
#include "framework/localization/LocalizationComponent.h"
#include "framework/log/Log.h"
#include "framework/resource/ResourceComponent.h"
#include "framework/uiform/UIComponent.h"
#include "game/data/AssetUtility.h"
#include "game/data/DataTableExtension.h"
#include "game/core/Constant.h"
#include "game/core/GameEntry.h"
#include "game/flow/ProcedureChangeScene.h"

namespace Korvane {

namespace {
// Carries no data: only the identity of the one instance matters, which IsMine compares with the
// user data that comes back.
struct PreloadToken final : fw::Referenceable {};
}  // namespace

ProcedurePreload::ProcedurePreload() : m_Self(std::make_shared<PreloadToken>()) {}

void ProcedurePreload::OnEnter(fw::ProcedureFsm& fsm) {
    ProcedureBase::OnEnter(fsm);
    // The handlers are in place before PreloadResources runs, so an answer raised during a load
    // call is not missed.
    if (fw::EventComponent* events = GameEntry::Event()) {
        events->Subscribe(fw::LoadConfigSuccessEventArgs::EventId, fw::EventHandler(this, &ProcedurePreload::OnLoadConfigSuccess));
        events->Subscribe(fw::LoadConfigFailureEventArgs::EventId, fw::EventHandler(this, &ProcedurePreload::OnLoadConfigFailure));
        events->Subscribe(fw::LoadDataTableSuccessEventArgs::EventId, fw::EventHandler(this, &ProcedurePreload::OnLoadDataTableSuccess));
        events->Subscribe(fw::LoadDataTableFailureEventArgs::EventId, fw::EventHandler(this, &ProcedurePreload::OnLoadDataTableFailure));
        events->Subscribe(fw::LoadDictionarySuccessEventArgs::EventId, fw::EventHandler(this, &ProcedurePreload::OnLoadDictionarySuccess));
        events->Subscribe(fw::LoadDictionaryFailureEventArgs::EventId, fw::EventHandler(this, &ProcedurePreload::OnLoadDictionaryFailure));
        m_Subscribed = true;
    }
    // Has to come before PreloadResources, which fills these maps again; clearing later would drop
    // the new entries, and OnUpdate would take an empty map as finished.
    m_LoadedFlag.clear();
    m_Answered.clear();
    m_Failures.clear();
    PreloadResources();
}

void ProcedurePreload::OnLeave(fw::ProcedureFsm& fsm, bool isShutdown) {
    // At shutdown the event pool may have gone first; its handlers went with it.
    if (m_Subscribed && GameEntry::Event() && fw::Registry::Contains(GameEntry::Event())) {
        fw::EventComponent* events = GameEntry::Event();
        // Each handler is rebuilt from the same object and method as in OnEnter, so the two lists
        // have to stay in step: an event added there needs its line here.
        events->Unsubscribe(fw::LoadConfigSuccessEventArgs::EventId, fw::EventHandler(this, &ProcedurePreload::OnLoadConfigSuccess));
        events->Unsubscribe(fw::LoadConfigFailureEventArgs::EventId, fw::EventHandler(this, &ProcedurePreload::OnLoadConfigFailure));
        events->Unsubscribe(fw::LoadDataTableSuccessEventArgs::EventId, fw::EventHandler(this, &ProcedurePreload::OnLoadDataTableSuccess));
        events->Unsubscribe(fw::LoadDataTableFailureEventArgs::EventId, fw::EventHandler(this, &ProcedurePreload::OnLoadDataTableFailure));
        events->Unsubscribe(fw::LoadDictionarySuccessEventArgs::EventId, fw::EventHandler(this, &ProcedurePreload::OnLoadDictionarySuccess));
        events->Unsubscribe(fw::LoadDictionaryFailureEventArgs::EventId, fw::EventHandler(this, &ProcedurePreload::OnLoadDictionaryFailure));
    }
    m_Subscribed = false;
    ProcedureBase::OnLeave(fsm, isShutdown);
}

void ProcedurePreload::OnUpdate(fw::ProcedureFsm& fsm, float elapseSeconds, float realElapseSeconds) {
    ProcedureBase::OnUpdate(fsm, elapseSeconds, realElapseSeconds);
    // A failed load leaves its flag false just like a pending one, so a single failure keeps this
    // loop returning on every frame.
    for (const auto& [name, loaded] : m_LoadedFlag)
        if (!loaded) return;
    fsm.SetBool("PreloadMenu", true);
    // The menu's scene id comes from the configuration loaded by this procedure, so it can be read
    // only after the loop above has passed.
    fsm.SetInt("NextSceneId", GameEntry::Config() ? GameEntry::Config()->GetInt("Scene.Menu") : 0);
    ChangeState<ProcedureChangeScene>(fsm);
}

// Waits for the last answer even when a failure is already known: with one load failed and three
// open it is false, and it turns true when those three have answered. Failures() is then complete.
bool ProcedurePreload::HasFailed() const { return !m_Failures.empty() && PendingCount() == 0; }

int ProcedurePreload::PendingCount() const {
    int pending = 0;
    for (const auto& [name, answered] : m_Answered) pending += answered ? 0 : 1;
    return pending;
}

// Each call registers its key before it returns, so the maps hold the whole set by the time
// OnUpdate or PendingCount looks at them.
void ProcedurePreload::PreloadResources() {
    LoadConfig(ConfigName);
    for (std::string_view name : DataTableNames) LoadDataTable(name);
    LoadDictionary(DictionaryName);
    LoadFont(FontName);
}

// The single place where a load is settled. The key must be the exact string the load registered;
// an unknown one is ignored, so it can neither add an entry nor a failure line. A failure counts
// as answered but not as loaded.
void ProcedurePreload::Answer(const std::string& key, bool success, std::string failure) {
    auto flag = m_LoadedFlag.find(key);
    if (flag == m_LoadedFlag.end()) return;
    flag->second = success;
    m_Answered[key] = true;
    if (!success) m_Failures.push_back(std::move(failure));
}

// The asset path is the key, because the success and failure events report that path and nothing
// else ties them to this load. It is registered before ReadData so that an immediate answer finds
// its entry. A missing manager is answered as a failure at once; otherwise the load would stay
// pending and HasFailed could never become true.
void ProcedurePreload::LoadConfig(std::string_view configName) {
    std::string asset = AssetUtility::GetConfigAsset(configName, false);
    m_LoadedFlag[asset] = false;
    m_Answered[asset] = false;
    if (!GameEntry::Config()) return Answer(asset, false, "There is no config manager.");
    GameEntry::Config()->ReadData(std::move(asset), Constant::AssetPriority::ConfigAsset, m_Self);
}

void ProcedurePreload::LoadDataTable(std::string_view dataTableName) {
    std::string asset = AssetUtility::GetDataTableAsset(dataTableName, false);
    m_LoadedFlag[asset] = false;
    m_Answered[asset] = false;
    // The path is passed without a move because the failure branch below still needs it as key and
    // in its message. When the load did start, the data table events give the answer instead.
    const bool started = GameEntry::DataTable() &&
                         DataTableExtension::LoadDataTable(*GameEntry::DataTable(), dataTableName, asset, m_Self);
    // Not started (an unknown row class, a table already made): it can never load.
    if (!started)
        Answer(asset, false, fmt::format("Can not load data table '{0}' from '{1}' with error message '{2}'.",
                                         dataTableName, asset, "the table could not be created"));
}

void ProcedurePreload::LoadDictionary(std::string_view dictionaryName) {
    std::string asset = AssetUtility::GetDictionaryAsset(dictionaryName, false);
    m_LoadedFlag[asset] = false;
    m_Answered[asset] = false;
    // Checked before the built-in texts are removed, so without a manager nothing is touched and
    // the load is answered as failed.
    if (!GameEntry::Localization()) return Answer(asset, false, "There is no localization manager.");
    // The built-in dictionary only bridges the time before this load; the full dictionary
    // replaces it, so texts the two share must not count as duplicate keys.
    GameEntry::Localization()->RemoveAllRawStrings();
    GameEntry::Localization()->ReadData(std::move(asset), Constant::AssetPriority::DictionaryAsset, m_Self);
}

// The font is the one load answered by callbacks instead of events, and its key is made from the
// font's name, "Font.MainFont", not from the asset path. Both callbacks therefore capture the key,
// and they copy the name into a string because the view passed in need not live until they run.
// They also hold a plain pointer to this procedure, which has to outlive the load.
void ProcedurePreload::LoadFont(std::string_view fontName) {
    const std::string key = fmt::format("Font.{0}", fontName);
    const std::string asset = AssetUtility::GetFontAsset(fontName);
    m_LoadedFlag[key] = false;
    m_Answered[key] = false;
    if (!GameEntry::Resource()) return Answer(key, false, "There is no resource manager.");
    fw::LoadAssetCallbacks callbacks;
    callbacks.success = [this, key, name = std::string(fontName)](const std::string&, eng::Asset* font, float,
                                                                  const fw::UserData& userData) {
        if (!IsMine(userData)) return;
        // The font is handed over before the answer, so it is already set when the load counts as
        // done. Without a UI component it still counts as loaded.
        if (GameEntry::UI()) GameEntry::UI()->SetMainFont(font);
        Answer(key, true);
        fw::Log::Info("Load font '{0}' OK.", name);
    };
    callbacks.failure = [this, key, name = std::string(fontName)](const std::string& assetName, fw::LoadResourceStatus,
                                                                  const std::string& message, const fw::UserData& userData) {
        if (!IsMine(userData)) return;
        std::string line = fmt::format("Can not load font '{0}' from '{1}' with error message '{2}'.", name, assetName, message);
        // The line is logged through "{0}" so that braces in the error message are not read as
        // format fields, and before Answer takes it over by move.
        fw::Log::Error("{0}", line);
        Answer(key, false, std::move(line));
    };
    GameEntry::Resource()->LoadAsset<eng::Font>(asset, Constant::AssetPriority::FontAsset, std::move(callbacks), m_Self);
}

// The cast relies on the subscription: OnEnter binds this handler to the matching event id only.
// The same holds for the five handlers below. Events of loads started elsewhere carry other user
// data and are dropped.
void ProcedurePreload::OnLoadConfigSuccess(eng::Object*, const fw::EventArgs& e) {
    const auto& ne = static_cast<const fw::LoadConfigSuccessEventArgs&>(e);
    if (!IsMine(ne.userData)) return;
    Answer(ne.configAssetName, true);
    fw::Log::Info("Load config '{0}' OK.", ne.configAssetName);
}

void ProcedurePreload::OnLoadConfigFailure(eng::Object*, const fw::EventArgs& e) {
    const auto& ne = static_cast<const fw::LoadConfigFailureEventArgs&>(e);
    if (!IsMine(ne.userData)) return;
    // The event gives the path but the text also wants the short name; ConfigName fits because
    // this procedure loads just that one configuration.
    std::string line = fmt::format("Can not load config '{0}' from '{1}' with error message '{2}'.", ConfigName,
                                   ne.configAssetName, ne.errorMessage);
    fw::Log::Error("{0}", line);
    Answer(ne.configAssetName, false, std::move(line));
}

void ProcedurePreload::OnLoadDataTableSuccess(eng::Object*, const fw::EventArgs& e) {
    const auto& ne = static_cast<const fw::LoadDataTableSuccessEventArgs&>(e);
    if (!IsMine(ne.userData)) return;
    Answer(ne.dataTableAssetName, true);
    fw::Log::Info("Load data table '{0}' OK.", ne.dataTableAssetName);
}

void ProcedurePreload::OnLoadDataTableFailure(eng::Object*, const fw::EventArgs& e) {
    const auto& ne = static_cast<const fw::LoadDataTableFailureEventArgs&>(e);
    if (!IsMine(ne.userData)) return;
    // The event names the row class, so its prefix is cut off to show the table name as listed in
    // DataTableNames. The view points into the event's data and is used only within this call.
    std::string_view table = ne.dataRowTypeName;
    if (table.starts_with(DataTableExtension::DataRowClassPrefixName))
        table.remove_prefix(DataTableExtension::DataRowClassPrefixName.size());
    std::string line = fmt::format("Can not load data table '{0}' from '{1}' with error message '{2}'.", table,
                                   ne.dataTableAssetName, ne.errorMessage);
    fw::Log::Error("{0}", line);
    Answer(ne.dataTableAssetName, false, std::move(line));
}

void ProcedurePreload::OnLoadDictionarySuccess(eng::Object*, const fw::EventArgs& e) {
    const auto& ne = static_cast<const fw::LoadDictionarySuccessEventArgs&>(e);
    if (!IsMine(ne.userData)) return;
    Answer(ne.dictionaryAssetName, true);
    fw::Log::Info("Load dictionary '{0}' OK.", ne.dictionaryAssetName);
}

void ProcedurePreload::OnLoadDictionaryFailure(eng::Object*, const fw::EventArgs& e) {
    const auto& ne = static_cast<const fw::LoadDictionaryFailureEventArgs&>(e);
    if (!IsMine(ne.userData)) return;
    // As with the configuration, the constant can stand for the name since a single dictionary is
    // loaded.
    std::string line = fmt::format("Can not load dictionary '{0}' from '{1}' with error message '{2}'.", DictionaryName,
                                   ne.dictionaryAssetName, ne.errorMessage);
    fw::Log::Error("{0}", line);
    Answer(ne.dictionaryAssetName, false, std::move(line));
}

}  // namespace Korvane
