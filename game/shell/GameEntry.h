#pragma once
// The game's entry object and component registry.
//
// How this works: `GameEntry` sits on the framework root of the launch scene. When it starts
// it looks up every framework manager and every game manager once through the framework's
// registry and keeps each in a static slot, so game code writes `GameEntry::Setting`,
// `GameEntry::DataTable` and so on. A kind that is not present leaves its slot empty. The
// procedure machine starts in the framework update that follows, so every slot is filled
// before the first procedure runs. Start-up also clears the test switches and starts the
// play-time routine, which reports each minute of play to analytics.
//
// The game's own managers of the libraries above the shell (HP bars, touch control, money,
// shop, ...) make their slots fillable by calling `BindCustomSlot(GameEntry::X)` from their
// registration function, where their type is complete.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "framework/base/Registry.h"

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

    // Framework managers, in declaration order.
    inline static fw::BaseComponent* Base = nullptr;
    inline static fw::ConfigComponent* Config = nullptr;
    inline static fw::DataNodeComponent* DataNode = nullptr;
    inline static fw::DataTableComponent* DataTable = nullptr;
    /// This framework has no debugger window: always empty.
    inline static fw::FrameworkComponent* Debugger = nullptr;
    /// This framework has no downloader: always empty.
    inline static fw::FrameworkComponent* Download = nullptr;
    inline static fw::EntityComponent* Entity = nullptr;
    inline static fw::EventComponent* Event = nullptr;
    /// This framework has no virtual file system: always empty.
    inline static fw::FrameworkComponent* FileSystem = nullptr;
    /// This framework has no state-machine manager component: always empty.
    inline static fw::FrameworkComponent* Fsm = nullptr;
    inline static fw::LocalizationComponent* Localization = nullptr;
    /// The game opens no network channel: always empty.
    inline static fw::FrameworkComponent* Network = nullptr;
    inline static fw::ObjectPoolComponent* ObjectPool = nullptr;
    inline static fw::ProcedureComponent* Procedure = nullptr;
    inline static fw::ResourceComponent* Resource = nullptr;
    inline static fw::SceneComponent* Scene = nullptr;
    inline static fw::SettingComponent* Setting = nullptr;
    inline static fw::SoundComponent* Sound = nullptr;
    inline static fw::UIComponent* UI = nullptr;
    /// This framework has no web-request manager: always empty.
    inline static fw::FrameworkComponent* WebRequest = nullptr;

    // The game's managers, in declaration order.
    inline static ::Korvane::BuiltinDataComponent* BuiltinData = nullptr;
    inline static ::Korvane::HPBarComponent* HPBar = nullptr;
    inline static ::Korvane::HotfixComponent* Hotfix = nullptr;
    inline static ::Korvane::TouchControlComponent* TouchControl = nullptr;
    inline static ::Korvane::BasePropertyLevelUpComponent* PropertyLevelUpComponent = nullptr;
    inline static ::Korvane::PlayerMoneyComponent* PlayerMoneyComponent = nullptr;
    inline static ::Korvane::ThreeToOneComponent* ThreeToOneComponent = nullptr;
    inline static ::Korvane::BuyCarComponent* CarComponent = nullptr;
    inline static ::Korvane::ItemComponent* ItemComponent = nullptr;
    inline static ::Korvane::CameraController* CameraController = nullptr;
    inline static ::Korvane::VibrationComponent* VibrationComponent = nullptr;

    static Flag TestFlag;

    /// Scene fields; nothing reads them.
    bool isTest = false;
    Flag testFlag;

    static void Reflect(eng::Reflector& r);

    /// Makes a game-manager slot fillable: at start-up it gets the registered component of
    /// kind T (or stays empty). Call it from the registration function of T's library.
    template <class T>
    static void BindCustomSlot(T*& slot) {
        AddCustomSlotBinder(static_cast<void*>(&slot), [&slot] { slot = fw::Registry::Get<T>(); });
    }

    /// True once the player has completed a first minute of play (setting "First_Play").
    static bool FirstLogin();
    /// Writes "First_Play" and saves the settings at once.
    static void SetFirstLogin(bool value);

    /// Shows a rewarded video through the ads wrapper; the completion and failure callbacks
    /// run only when set, the show callback is passed on as it is.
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

    /// The lookups of start-up, public for tools that build a framework without a scene.
    static void InitBuiltinComponents();
    static void InitCustomComponents();
    /// Clears the test switches.
    static void EditorTest();
    /// Empties every slot (the entry object is gone).
    static void ClearSlots();

    /// Seconds of scaled time between two play-time reports.
    static constexpr float PlayTimeIntervalSeconds = 60.f;

private:
    static void AddCustomSlotBinder(void* slot, std::function<void()> bind);
    eng::Routine AC_playtime();
};

/// Registers the shell's scene components ("GameEntry", "BuiltinDataComponent",
/// "VibrationComponent") and its procedures ("Korvane.ProcedureLaunch", ...).
void RegisterShellComponents(eng::ComponentRegistry& registry);

}  // namespace Korvane
