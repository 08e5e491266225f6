/*
 * Fills the static slots through which game code reaches the managers, and empties them again when
 * the entry object is destroyed. Start does the lookups first, then clears the test switches and
 * starts the play-time routine, which needs the Setting slot. Slots whose component types belong
 * to libraries above the shell are filled by stored binders, so those must be added before
 * InitCustomComponents runs. The rest formats money text, forwards rewarded video requests and
 * registers the shell's components, procedures and table row classes by name.
 */
#include "game/shell/GameEntry.h"

#include <climits>
#include <cmath>
#include <utility>

#include <fmt/format.h>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/StructReflector.h"
#include "framework/base/BaseComponent.h"
#include "framework/config/ConfigComponent.h"
#include "framework/datanode/DataNodeComponent.h"
#include "framework/datatable/DataTableComponent.h"
#include "framework/entity/EntityComponent.h"
#include "framework/event/EventComponent.h"
#include "framework/localization/LocalizationComponent.h"
#include "framework/log/Log.h"
#include "framework/objectpool/ObjectPoolComponent.h"
#include "framework/procedure/ProcedureComponent.h"
#include "framework/resource/ResourceComponent.h"
#include "framework/scene/SceneComponent.h"
#include "framework/setting/SettingComponent.h"
#include "framework/sound/SoundComponent.h"
#include "framework/uiform/UIComponent.h"
#include "framework/procedure/ProcedureRegistry.h"
#include "game/data/DataRowTypes.h"
#include "game/runtime/HotfixComponent.h"
#include "game/shell/BuiltinDataComponent.h"
#include "game/shell/ProcedureChangeScene.h"
#include "game/shell/ProcedureCheckResources.h"
#include "game/shell/ProcedureCheckVersion.h"
#include "game/shell/ProcedureInitResources.h"
#include "game/shell/ProcedureLaunch.h"
#include "game/shell/ProcedureMain.h"
#include "game/shell/ProcedureMenu.h"
#include "game/shell/ProcedurePreload.h"
#include "game/shell/ProcedureSplash.h"
#include "game/shell/ProcedureUpdateResources.h"
#include "game/shell/ProcedureUpdateVersion.h"
#include "game/shell/ShellHooks.h"
#include "game/shell/VibrationComponent.h"
#include "game/services/SDKWrapper.h"
#include "game/services/TraceEvent.h"

namespace Korvane {

namespace {

// A key that was never written reads as false, so a fresh settings store counts as not having
// finished the first minute.
constexpr const char* kFirstPlayKey = "First_Play";

// Pairs a slot's address with the typed write that fills it. The address serves only as a key for
// comparison; `bind` does the assignment, because the untyped pointer cannot.
struct CustomSlotBinder {
    void* slot;
    std::function<void()> bind;
};

// Built on first use, so a library may add its binder at any point of start-up without depending
// on the order in which static objects are constructed.
std::vector<CustomSlotBinder>& Binders() {
    static std::vector<CustomSlotBinder> binders;
    return binders;
}

// Slots filled by libraries above the shell, in the order start-up looks them up.
void* const kBoundSlots[] = {
    &GameEntry::HPBar,       &GameEntry::TouchControl, &GameEntry::PropertyLevelUpComponent,
    &GameEntry::ThreeToOneComponent, &GameEntry::PlayerMoneyComponent, &GameEntry::CarComponent,
    &GameEntry::ItemComponent, &GameEntry::CameraController,
};

// Runs the one binder stored for this address. With no binder the slot is not written at all and
// keeps its earlier value, which is null at first and after ClearSlots.
void RunBinder(void* slot) {
    for (const CustomSlotBinder& b : Binders())
        if (b.slot == slot) {
            b.bind();
            return;
        }
}

// Cuts the two digits out of the remainder instead of rounding: 1999 gives 1, 9 and 9, so "1.99K",
// and 1050 gives 1, 0 and 5, so "1.05K". Expects a value that is not negative, since a negative
// remainder would put a minus sign among the digits; both callers pass 1000 or more.
std::string KmbText(int64_t v) {
    return fmt::format("{0}.{1}{2}K", v / 1000, (v % 1000) / 100, (v % 100) / 10);
}

}  // namespace

GameEntry::Flag GameEntry::TestFlag;

void GameEntry::EditorTest() { TestFlag = Flag{}; }

void GameEntry::Flag::Reflect(eng::StructReflector& r) {
    r.Field("TestOneKeySuccess", &Flag::TestOneKeySuccess)
        .Field("noHarm", &Flag::noHarm)
        .Field("noReload", &Flag::noReload)
        .Field("money", &Flag::money)
        .Field("mapIndex", &Flag::mapIndex)
        .Field("chapterIndex", &Flag::chapterIndex)
        .Field("stageIndex", &Flag::stageIndex);
}

// Exposes the per-object fields only. `testFlag` here is separate from the static `TestFlag`, so
// values loaded from a scene do not reach the static switches.
void GameEntry::Reflect(eng::Reflector& r) {
    r.Field("isTest", &GameEntry::isTest).Field("testFlag", &GameEntry::testFlag);
}

// Keeps one binder per slot address: a second call for the same slot replaces the first, so
// repeated registration does not grow the list and the latest binder wins.
void GameEntry::AddCustomSlotBinder(void* slot, std::function<void()> bind) {
    for (CustomSlotBinder& b : Binders())
        if (b.slot == slot) {
            b.bind = std::move(bind);
            return;
        }
    Binders().push_back({slot, std::move(bind)});
}

// Overwrites each framework slot, including those that are always null, so calling it again after
// a framework has been rebuilt replaces the old pointers.
void GameEntry::InitBuiltinComponents() {
    Base = fw::Registry::Get<fw::BaseComponent>();
    Config = fw::Registry::Get<fw::ConfigComponent>();
    DataNode = fw::Registry::Get<fw::DataNodeComponent>();
    DataTable = fw::Registry::Get<fw::DataTableComponent>();
    Debugger = nullptr;
    Download = nullptr;
    Entity = fw::Registry::Get<fw::EntityComponent>();
    Event = fw::Registry::Get<fw::EventComponent>();
    FileSystem = nullptr;
    Fsm = nullptr;
    Localization = fw::Registry::Get<fw::LocalizationComponent>();
    Network = nullptr;
    ObjectPool = fw::Registry::Get<fw::ObjectPoolComponent>();
    Procedure = fw::Registry::Get<fw::ProcedureComponent>();
    Resource = fw::Registry::Get<fw::ResourceComponent>();
    Scene = fw::Registry::Get<fw::SceneComponent>();
    Setting = fw::Registry::Get<fw::SettingComponent>();
    Sound = fw::Registry::Get<fw::SoundComponent>();
    UI = fw::Registry::Get<fw::UIComponent>();
    WebRequest = nullptr;
}

void GameEntry::InitCustomComponents() {
    BuiltinData = fw::Registry::Get<BuiltinDataComponent>();
    RunBinder(&HPBar);
    Hotfix = fw::Registry::Get<HotfixComponent>();
    // HPBar was already bound ahead of Hotfix, so it is skipped here to keep its binder from
    // running twice.
    for (void* slot : kBoundSlots)
        if (slot != &HPBar) RunBinder(slot);
    // The full qualification is needed: inside this class the plain name means the static slot,
    // which hides the component type.
    VibrationComponent = fw::Registry::Get<::Korvane::VibrationComponent>();
}

// Drops the pointers without destroying anything, as the slots do not own their components. A
// newly added slot must be cleared here too, or it would keep pointing at a component that may be
// gone. The binders stay stored, so a later Start can fill the slots again.
void GameEntry::ClearSlots() {
    Base = nullptr;
    Config = nullptr;
    DataNode = nullptr;
    DataTable = nullptr;
    Entity = nullptr;
    Event = nullptr;
    Localization = nullptr;
    ObjectPool = nullptr;
    Procedure = nullptr;
    Resource = nullptr;
    Scene = nullptr;
    Setting = nullptr;
    Sound = nullptr;
    UI = nullptr;
    BuiltinData = nullptr;
    HPBar = nullptr;
    Hotfix = nullptr;
    TouchControl = nullptr;
    PropertyLevelUpComponent = nullptr;
    PlayerMoneyComponent = nullptr;
    ThreeToOneComponent = nullptr;
    CarComponent = nullptr;
    ItemComponent = nullptr;
    CameraController = nullptr;
    VibrationComponent = nullptr;
}

void GameEntry::Start() {
    InitBuiltinComponents();
    InitCustomComponents();
    EditorTest();
    StartRoutine(AC_playtime());
}

void GameEntry::OnDestroy() { ClearSlots(); }

// Without a settings manager the answer is false, the same as for a key that was never written.
bool GameEntry::FirstLogin() { return Setting && Setting->GetBool(kFirstPlayKey, false); }

void GameEntry::SetFirstLogin(bool value) {
    if (!Setting) return;
    Setting->SetBool(kFirstPlayKey, value);
    Setting->Save();
}

// Waits before it reports, so nothing is sent for a session shorter than one interval. With a
// fresh, working settings store, three minutes of play give three "AC_playtime" events and a
// single "AC_firstPlay", right after the first of them. The loop has no exit of its own.
eng::Routine GameEntry::AC_playtime() {
    for (;;) {
        co_await eng::Wait::Seconds{PlayTimeIntervalSeconds};
        TraceEvent::Trace("AC_playtime");
        if (!FirstLogin()) {
            SetFirstLogin(true);
            TraceEvent::Trace("AC_firstPlay");
        }
    }
}

void GameEntry::ShowRewardBasedVideo(std::function<void()> compCallBack, std::function<void()> failCallBack,
                                     std::function<void()> showCallBack) {
    SDKWrapper* wrapper = SDKWrapper::Instance();
    if (!wrapper) {
        // As when no video is ready: the request is dropped and the caller's window stays.
        fw::Log::Warning("No SDK wrapper: the rewarded video request is dropped.");
        return;
    }
    // The completion and failure callbacks are wrapped because calling an empty std::function
    // throws; the wrapper thus receives callable objects even when the caller left them out. The
    // show callback is not wrapped and may arrive empty.
    wrapper->ShowRewardBasedVideo(
        [comp = std::move(compCallBack)] {
            if (comp) comp();
        },
        [fail = std::move(failCallBack)] {
            if (fail) fail();
        },
        std::move(showCallBack));
}

// Exactly 1000 stays "1000" here, while the float form already writes "1.00K"; 1001 is the first
// integer to get the K text. Negative amounts are written plainly.
std::string GameEntry::GetKMBString(int value) {
    if (value <= 1000) return std::to_string(value);
    return KmbText(value);
}

// The fraction survives only below the limit: 999.5 stays "999.5", while 1234.9 is cut to 1234 and
// becomes "1.23K".
std::string GameEntry::GetKMBString(float value) {
    if (!(value >= 1000.f)) return fmt::format("{}", value);  // NaN also takes the plain text
    // Truncation of a float beyond int range is undefined; such money never occurs, so clamp.
    const int64_t whole = value >= static_cast<float>(INT_MAX) ? INT_MAX : static_cast<int64_t>(value);
    // Positive infinity and values beyond the int range arrive here as 2147483647 and are written
    // as "2147483.64K".
    return KmbText(whole);
}

// The strings are the names under which the types are looked up, so they must match the text that
// refers to them. Component names are bare, while procedure names carry the "Korvane." prefix.
void RegisterShellComponents(eng::ComponentRegistry& registry) {
    registry.Register<GameEntry>("GameEntry");
    registry.Register<BuiltinDataComponent>("BuiltinDataComponent");
    registry.Register<VibrationComponent>("VibrationComponent");
    fw::ProcedureRegistry::Register<ProcedureLaunch>("Korvane.ProcedureLaunch");
    fw::ProcedureRegistry::Register<ProcedureSplash>("Korvane.ProcedureSplash");
    fw::ProcedureRegistry::Register<ProcedureInitResources>("Korvane.ProcedureInitResources");
    fw::ProcedureRegistry::Register<ProcedureCheckVersion>("Korvane.ProcedureCheckVersion");
    fw::ProcedureRegistry::Register<ProcedureUpdateVersion>("Korvane.ProcedureUpdateVersion");
    fw::ProcedureRegistry::Register<ProcedureCheckResources>("Korvane.ProcedureCheckResources");
    fw::ProcedureRegistry::Register<ProcedureUpdateResources>("Korvane.ProcedureUpdateResources");
    fw::ProcedureRegistry::Register<ProcedurePreload>("Korvane.ProcedurePreload");
    fw::ProcedureRegistry::Register<ProcedureChangeScene>("Korvane.ProcedureChangeScene");
    fw::ProcedureRegistry::Register<ProcedureMenu>("Korvane.ProcedureMenu");
    fw::ProcedureRegistry::Register<ProcedureMain>("Korvane.ProcedureMain");
    // The preload procedure creates the game's tables by row class name.
    DataRowTypes::Register();
}

}  // namespace Korvane
