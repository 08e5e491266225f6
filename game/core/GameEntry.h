#pragma once
// The game's entry object.
//
// How this works: `GameEntry` sits on the framework root of the launch scene. When it starts
// it looks up every framework manager once through the framework's registry and keeps each in
// a slot, so game code writes `GameEntry::Setting()`, `GameEntry::DataTable()` and so on. The
// slots belong to the run: they are a context of the current world (`GameEntry::Slots`), so
// two worlds never share them and a destroyed world takes its slots with it. A kind that is
// not present leaves its slot empty, and without a world every slot reads empty. The game's
// own managers of the libraries above this one (HP bars, touch control, money, shop, ...)
// are typed slots too; the game's flow, which stands above all of them, fills them when it
// boots. The procedure machine starts in the framework update that follows, so every slot is
// filled before the first procedure runs. Start-up also clears the test switches and starts
// the play-time routine, which reports each minute of play to analytics.

#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Behaviour.h"

namespace eng {
class ComponentRegistry;
class Reflector;
class StructReflector;
}  // namespace eng

namespace fw {
class BaseComponent;
class ConfigComponent;
class DataNodeComponent;
class DataTableComponent;
class EntityComponent;
class EventComponent;
class FrameworkComponent;
class LocalizationComponent;
class ObjectPoolComponent;
class ProcedureComponent;
class ResourceComponent;
class SceneComponent;
class SettingComponent;
class SoundComponent;
class UIComponent;
}  // namespace fw

namespace Korvane {

class BuiltinDataComponent;
class HPBarComponent;
class HotfixComponent;
class TouchControlComponent;
class BasePropertyLevelUpComponent;
class PlayerMoneyComponent;
class ThreeToOneComponent;
class BuyCarComponent;
class ItemComponent;
class CameraController;
class VibrationComponent;

class GameEntry final : public eng::Behaviour {
public:
    /// Test switches; start-up clears them, so in a normal run all are false and 0.
    struct Flag {
        bool TestOneKeySuccess = false;
        bool noHarm = false;
        bool noReload = false;
        int32_t money = 0;
        int32_t mapIndex = 0;
        int32_t chapterIndex = 0;
        int32_t stageIndex = 0;
        bool operator==(const Flag&) const = default;
        static void Reflect(eng::StructReflector& r);
    };

    /// The slots of one run, kept as a context of its world.
    struct Slots {
        // Framework managers, in declaration order.
        fw::BaseComponent* Base = nullptr;
        fw::ConfigComponent* Config = nullptr;
        fw::DataNodeComponent* DataNode = nullptr;
        fw::DataTableComponent* DataTable = nullptr;
        fw::EntityComponent* Entity = nullptr;
        fw::EventComponent* Event = nullptr;
        fw::LocalizationComponent* Localization = nullptr;
        fw::ObjectPoolComponent* ObjectPool = nullptr;
        fw::ProcedureComponent* Procedure = nullptr;
        fw::ResourceComponent* Resource = nullptr;
        fw::SceneComponent* Scene = nullptr;
        fw::SettingComponent* Setting = nullptr;
        fw::SoundComponent* Sound = nullptr;
        fw::UIComponent* UI = nullptr;
        // The game's managers, in declaration order.
        BuiltinDataComponent* BuiltinData = nullptr;
        HPBarComponent* HPBar = nullptr;
        HotfixComponent* Hotfix = nullptr;
        TouchControlComponent* TouchControl = nullptr;
        BasePropertyLevelUpComponent* PropertyLevelUpComponent = nullptr;
        ::Korvane::PlayerMoneyComponent* PlayerMoneyComponent = nullptr;
        ::Korvane::ThreeToOneComponent* ThreeToOneComponent = nullptr;
        BuyCarComponent* CarComponent = nullptr;
        ::Korvane::ItemComponent* ItemComponent = nullptr;
        ::Korvane::CameraController* CameraController = nullptr;
        ::Korvane::VibrationComponent* VibrationComponent = nullptr;
        Flag TestFlag;
    };

    /// The current world's slots, created on first use. Without a world: a logic error.
    static Slots& WorldSlots();
    /// The current world's slots if it has any; never creates them.
    static const Slots* FindSlots();

    // Framework managers.
    static fw::BaseComponent* Base() { return Read(&Slots::Base); }
    static fw::ConfigComponent* Config() { return Read(&Slots::Config); }
    static fw::DataNodeComponent* DataNode() { return Read(&Slots::DataNode); }
    static fw::DataTableComponent* DataTable() { return Read(&Slots::DataTable); }
    /// This framework has no debugger window: always empty.
    static fw::FrameworkComponent* Debugger() { return nullptr; }
    /// This framework has no downloader: always empty.
    static fw::FrameworkComponent* Download() { return nullptr; }
    static fw::EntityComponent* Entity() { return Read(&Slots::Entity); }
    static fw::EventComponent* Event() { return Read(&Slots::Event); }
    /// This framework has no virtual file system: always empty.
    static fw::FrameworkComponent* FileSystem() { return nullptr; }
    /// This framework has no state-machine manager component: always empty.
    static fw::FrameworkComponent* Fsm() { return nullptr; }
    static fw::LocalizationComponent* Localization() { return Read(&Slots::Localization); }
    /// The game opens no network channel: always empty.
    static fw::FrameworkComponent* Network() { return nullptr; }
    static fw::ObjectPoolComponent* ObjectPool() { return Read(&Slots::ObjectPool); }
    static fw::ProcedureComponent* Procedure() { return Read(&Slots::Procedure); }
    static fw::ResourceComponent* Resource() { return Read(&Slots::Resource); }
    static fw::SceneComponent* Scene() { return Read(&Slots::Scene); }
    static fw::SettingComponent* Setting() { return Read(&Slots::Setting); }
    static fw::SoundComponent* Sound() { return Read(&Slots::Sound); }
    static fw::UIComponent* UI() { return Read(&Slots::UI); }
    /// This framework has no web-request manager: always empty.
    static fw::FrameworkComponent* WebRequest() { return nullptr; }

    // The game's managers.
    static ::Korvane::BuiltinDataComponent* BuiltinData() { return Read(&Slots::BuiltinData); }
    static ::Korvane::HPBarComponent* HPBar() { return Read(&Slots::HPBar); }
    static ::Korvane::HotfixComponent* Hotfix() { return Read(&Slots::Hotfix); }
    static ::Korvane::TouchControlComponent* TouchControl() { return Read(&Slots::TouchControl); }
    static ::Korvane::BasePropertyLevelUpComponent* PropertyLevelUpComponent() {
        return Read(&Slots::PropertyLevelUpComponent);
    }
    static ::Korvane::PlayerMoneyComponent* PlayerMoneyComponent() { return Read(&Slots::PlayerMoneyComponent); }
    static ::Korvane::ThreeToOneComponent* ThreeToOneComponent() { return Read(&Slots::ThreeToOneComponent); }
    static ::Korvane::BuyCarComponent* CarComponent() { return Read(&Slots::CarComponent); }
    static ::Korvane::ItemComponent* ItemComponent() { return Read(&Slots::ItemComponent); }
    static ::Korvane::CameraController* CameraController() { return Read(&Slots::CameraController); }
    static ::Korvane::VibrationComponent* VibrationComponent() { return Read(&Slots::VibrationComponent); }

    /// The test switches of this run (all clear without a world).
    static Flag TestFlag() { return Read(&Slots::TestFlag); }

    /// Scene fields; nothing reads them.
    bool isTest = false;
    Flag testFlag;

    static void Reflect(eng::Reflector& r);

    /// True once the player has completed a first minute of play (setting "First_Play").
    static bool FirstLogin();
    /// Writes "First_Play" and saves the settings at once.
    static void SetFirstLogin(bool value);

    /// Shows a rewarded video through the ads wrapper; the completion and failure callbacks
    /// run only when set, the show callback is passed on as it is. Without an ads wrapper the
    /// request is dropped with a warning.
    static void ShowRewardBasedVideo(std::function<void()> compCallBack, std::function<void()> failCallBack = {},
                                     std::function<void()> showCallBack = {});

    /// Compact money text: up to 1000 the plain number; above, "{thousands}.{d1}{d2}K" with
    /// the two digits truncated (12345 -> "12.34K"). No M or B step.
    static std::string GetKMBString(int value);
    /// Below 1000 the float's shortest text; from 1000 on, truncated toward zero and written as
    /// the integer form's K text (1000.0 -> "1.00K"). Non-finite and huge values are clamped.
    static std::string GetKMBString(float value);

    void Start() override;
    void OnDestroy() override;

    /// The framework lookups of start-up, public for tools that build a framework without a
    /// scene.
    static void InitBuiltinComponents();
    /// The lookups of the managers this library knows (built-in data, vibration).
    static void InitCustomComponents();
    /// Clears the test switches.
    static void EditorTest();
    /// Empties every slot (the entry object is gone).
    static void ClearSlots();

    /// Seconds of scaled time between two play-time reports.
    static constexpr float PlayTimeIntervalSeconds = 60.f;

private:
    template <class T>
    static T Read(T Slots::*member) {
        const Slots* slots = FindSlots();
        return slots ? slots->*member : T{};
    }
    eng::Routine AC_playtime();
};

/// Registers the core's scene components ("GameEntry", "BuiltinDataComponent",
/// "VibrationComponent").
void RegisterGameCoreComponents(eng::ComponentRegistry& registry);

}  // namespace Korvane
