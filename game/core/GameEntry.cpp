/*
 * Gives the game one place to reach its components, through slots kept in the current world. Start
 * fills the slots from the framework registry, resets the test flags and launches the play-time
 * routine; OnDestroy empties the slots again. The remaining functions build on this: the
 * first-play flag goes through the settings slot, while rewarded videos are forwarded to the SDK
 * wrapper and money is formatted as short text.
 */
#include "game/core/GameEntry.h"

#include <climits>
#include <cmath>
#include <stdexcept>
#include <utility>

#include <fmt/format.h>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/StructReflector.h"
#include "engine/core/World.h"
#include "framework/base/BaseComponent.h"
#include "framework/base/Registry.h"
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
#include "game/core/BuiltinDataComponent.h"
#include "game/core/VibrationComponent.h"
#include "game/services/SDKWrapper.h"
#include "game/services/TraceEvent.h"

namespace Korvane {

namespace {

constexpr const char* kFirstPlayKey = "First_Play";

// Cuts digits off rather than rounding: 12345 gives 12, 3 and 4, so "12.34K". There is no larger
// unit, so 2500000 becomes "2500.00K". Callers pass only values of 1000 or more, which keeps the
// remainders free of minus signs.
std::string KmbText(int64_t v) {
    return fmt::format("{0}.{1}{2}K", v / 1000, (v % 1000) / 100, (v % 100) / 10);
}

}  // namespace

// For code that must have slots: it throws without a world, so callers that may run without one
// test World::Current() first.
GameEntry::Slots& GameEntry::WorldSlots() {
    eng::World* world = eng::World::Current();
    if (!world) {
        fw::Log::Error("GameEntry: there is no world, so there are no slots to fill.");
        throw std::logic_error("GameEntry::WorldSlots() needs a current world");
    }
    return world->Context<Slots>();
}

// The lenient counterpart of WorldSlots for reading: no world gives null instead of an exception.
const GameEntry::Slots* GameEntry::FindSlots() {
    const eng::World* world = eng::World::Current();
    return world ? world->FindContext<Slots>() : nullptr;
}

void GameEntry::EditorTest() {
    // Puts every test flag back to its default.
    if (eng::World::Current()) WorldSlots().TestFlag = Flag{};
}

void GameEntry::Flag::Reflect(eng::StructReflector& r) {
    r.Field("TestOneKeySuccess", &Flag::TestOneKeySuccess)
        .Field("noHarm", &Flag::noHarm)
        .Field("noReload", &Flag::noReload)
        .Field("money", &Flag::money)
        .Field("mapIndex", &Flag::mapIndex)
        .Field("chapterIndex", &Flag::chapterIndex)
        .Field("stageIndex", &Flag::stageIndex);
}

void GameEntry::Reflect(eng::Reflector& r) {
    r.Field("isTest", &GameEntry::isTest).Field("testFlag", &GameEntry::testFlag);
}

// The slots hold what the registry returns at this moment; a component registered later is not
// picked up until this runs again.
void GameEntry::InitBuiltinComponents() {
    Slots& s = WorldSlots();
    s.Base = fw::Registry::Get<fw::BaseComponent>();
    s.Config = fw::Registry::Get<fw::ConfigComponent>();
    s.DataNode = fw::Registry::Get<fw::DataNodeComponent>();
    s.DataTable = fw::Registry::Get<fw::DataTableComponent>();
    s.Entity = fw::Registry::Get<fw::EntityComponent>();
    s.Event = fw::Registry::Get<fw::EventComponent>();
    s.Localization = fw::Registry::Get<fw::LocalizationComponent>();
    s.ObjectPool = fw::Registry::Get<fw::ObjectPoolComponent>();
    s.Procedure = fw::Registry::Get<fw::ProcedureComponent>();
    s.Resource = fw::Registry::Get<fw::ResourceComponent>();
    s.Scene = fw::Registry::Get<fw::SceneComponent>();
    s.Setting = fw::Registry::Get<fw::SettingComponent>();
    s.Sound = fw::Registry::Get<fw::SoundComponent>();
    s.UI = fw::Registry::Get<fw::UIComponent>();
}

void GameEntry::InitCustomComponents() {
    Slots& s = WorldSlots();
    // Lookup starts at the global namespace, so a GameEntry member of the same name cannot hide
    // the type.
    s.BuiltinData = fw::Registry::Get<::Korvane::BuiltinDataComponent>();
    s.VibrationComponent = fw::Registry::Get<::Korvane::VibrationComponent>();
}

void GameEntry::ClearSlots() {
    if (!eng::World::Current()) return;
    Slots& s = WorldSlots();
    // The test flags outlive the reset: they are copied out, all slots return to their defaults,
    // and the copy is put back.
    const Flag flag = s.TestFlag;
    s = Slots{};
    s.TestFlag = flag;
}

void GameEntry::Start() {
    InitBuiltinComponents();
    InitCustomComponents();
    EditorTest();
    // Started last, so the settings slot has been filled before the routine reads it.
    StartRoutine(AC_playtime());
}

void GameEntry::OnDestroy() { ClearSlots(); }

// Despite the name, true means the first play has already been recorded; a missing key or settings
// component gives false.
bool GameEntry::FirstLogin() {
    const fw::SettingComponent* settings = Setting();
    return settings && settings->GetBool(kFirstPlayKey, false);
}

void GameEntry::SetFirstLogin(bool value) {
    fw::SettingComponent* settings = Setting();
    if (!settings) return;
    settings->SetBool(kFirstPlayKey, value);
    // Saved at once rather than left for a later save, so the mark is not lost if the game ends
    // abruptly.
    settings->Save();
}

eng::Routine GameEntry::AC_playtime() {
    for (;;) {
        // The wait comes first, so a session shorter than one interval traces nothing.
        co_await eng::Wait::Seconds{PlayTimeIntervalSeconds};
        TraceEvent::Trace("AC_playtime");
        if (!FirstLogin()) {
            // Once this mark is stored, later rounds skip the first-play trace.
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
    // Calling an empty std::function throws, so the first two callbacks are wrapped to make them
    // optional. The lambdas own the moved callbacks, which therefore stay valid after this
    // function returns.
    wrapper->ShowRewardBasedVideo(
        [comp = std::move(compCallBack)] {
            if (comp) comp();
        },
        [fail = std::move(failCallBack)] {
            if (fail) fail();
        },
        std::move(showCallBack));
}

std::string GameEntry::GetKMBString(int value) {
    // 1000 itself stays "1000"; 1001 is the first value shortened, to "1.00K". Negative amounts
    // also stay plain.
    if (value <= 1000) return std::to_string(value);
    return KmbText(value);
}

// Unlike the int form, this one shortens 1000 itself: 1000.f gives "1.00K", while 999.5f gives
// "999.5".
std::string GameEntry::GetKMBString(float value) {
    if (!(value >= 1000.f)) return fmt::format("{}", value);  // NaN also takes the plain text
    // Truncation of a float beyond int range is undefined; such money never occurs, so clamp.
    const int64_t whole = value >= static_cast<float>(INT_MAX) ? INT_MAX : static_cast<int64_t>(value);
    // As a float, INT_MAX rounds up to 2147483648; values from there on are clamped and print as
    // "2147483.64K".
    return KmbText(whole);
}

void RegisterGameCoreComponents(eng::ComponentRegistry& registry) {
    registry.Register<GameEntry>("GameEntry");
    registry.Register<BuiltinDataComponent>("BuiltinDataComponent");
    registry.Register<VibrationComponent>("VibrationComponent");
}

}  // namespace Korvane
