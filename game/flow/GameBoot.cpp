/*
 * Takes an engine from nothing loaded to a wired launch scene. Boot sets the order: register the
 * classes, make the engine's world current, create the window manager, register the game modes,
 * load the scene, then wire it. Wiring has to come last, since the components it looks up are
 * woken by the scene load. WireFramework depends only on a loaded scene with a root, so it can
 * also serve a scene that Boot did not load.
 */
#include "game/flow/GameBoot.h"

#include <memory>

#include "engine/app/Engine.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/LoadReport.h"
#include "framework/base/BaseComponent.h"
#include "framework/base/FrameworkRoot.h"
#include "framework/base/Registry.h"
#include "framework/config/ConfigComponent.h"
#include "framework/datanode/DataNodeComponent.h"
#include "framework/datatable/DataTableComponent.h"
#include "framework/entity/EntityComponent.h"
#include "framework/event/EventComponent.h"
#include "framework/localization/LocalizationComponent.h"
#include "framework/objectpool/ObjectPoolComponent.h"
#include "framework/procedure/ProcedureComponent.h"
#include "framework/resource/ResourceComponent.h"
#include "framework/scene/SceneComponent.h"
#include "framework/setting/SettingComponent.h"
#include "framework/sound/SoundComponent.h"
#include "framework/uiform/UIComponent.h"
#include "framework/procedure/ProcedureRegistry.h"
#include "game/ai/RegisterAiComponents.h"
#include "game/core/GameEntry.h"
#include "game/data/DataRowTypes.h"
#include "game/entity/EntityExtension.h"
#include "game/flow/AssetTextSource.h"
#include "game/flow/CombatRange.h"
#include "game/flow/PatrolYard.h"
#include "game/flow/ProcedureChangeScene.h"
#include "game/flow/ProcedureCheckResources.h"
#include "game/flow/ProcedureCheckVersion.h"
#include "game/flow/ProcedureInitResources.h"
#include "game/flow/ProcedureLaunch.h"
#include "game/flow/ProcedureMain.h"
#include "game/flow/ProcedureMenu.h"
#include "game/flow/ProcedurePreload.h"
#include "game/flow/ProcedureSplash.h"
#include "game/flow/ProcedureUpdateResources.h"
#include "game/flow/ProcedureUpdateVersion.h"
#include "game/flow/RewardWiring.h"
#include "game/flow/StageWindowWiring.h"
#include "game/level/DestructibleSound.h"
#include "game/level/RegisterLevelComponents.h"
#include "game/modes/AdventureGame.h"
#include "game/modes/HazardUnitHooks.h"
#include "game/modes/PersonHooks.h"
#include "game/modes/RestGame.h"
#include "game/modes/SurvivalGame.h"
#include "game/presentation/CameraController.h"
#include "game/presentation/HPBarComponent.h"
#include "game/presentation/PlaySound.h"
#include "game/presentation/SoundExtension.h"
#include "game/presentation/TouchControlComponent.h"
#include "game/progress/BuyCarComponent.h"
#include "game/progress/ItemComponent.h"
#include "game/progress/PlayerMoneyComponent.h"
#include "game/runtime/HotfixComponent.h"
#include "game/services/SDKWrapper.h"
#include "game/ui/framework/UIManager.h"
#include "game/ui/windows/UIWindows.h"
#include "game/units/ChariotComponents.h"
#include "game/units/RegisterWeaponComponents.h"
#include "game/units/PersonComponents.h"
#include "game/units/RewardObject.h"

namespace Korvane {

// Framework libraries go first and the game's own after them. A new component library, procedure
// or game mode needs its registration in place before Boot loads the launch scene, so this is
// where the first two are added.
void GameBoot::RegisterComponents() {
    eng::ComponentRegistry& registry = eng::ComponentRegistry::Instance();
    fw::RegisterBaseComponents(registry);
    fw::RegisterEventComponents(registry);
    fw::RegisterProcedureComponents(registry);
    fw::RegisterDataTableComponents(registry);
    fw::RegisterConfigComponents(registry);
    fw::RegisterLocalizationComponents(registry);
    fw::RegisterSettingComponents(registry);
    fw::RegisterDataNodeComponents(registry);
    fw::RegisterObjectPoolComponents(registry);
    fw::RegisterResourceComponents(registry);
    fw::RegisterEntityComponents(registry);
    fw::RegisterSceneComponents(registry);
    fw::RegisterSoundComponents(registry);
    fw::RegisterUIFormComponents(registry);
    RegisterRuntimeComponents(registry);
    RegisterServicesComponents(registry);
    RegisterGameCoreComponents(registry);
    RegisterGameEntityComponents(registry);
    RegisterPresentationComponents(registry);
    RegisterProgressComponents(registry);
    RegisterLevelComponents(registry);
    RegisterHPBarComponents(registry);
    RegisterItemComponents(registry);
    RegisterCarShopComponents(registry);
    RegisterPickupComponents(registry);
    RegisterChariotComponents(registry);
    RegisterAiComponents(registry);
    RegisterPersonComponents(registry);  // after the AI's: the adaptor takes the NPC's fields
    RegisterWeaponComponents(registry);
    RegisterCombatRangeComponents(registry);
    RegisterPatrolYardComponents(registry);
    // The name is spelled out as a string, so renaming a procedure class leaves its registered
    // name as it was; whoever refers to the procedure by name has to match the string.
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
    // The preload procedure creates the game's tables by row class name, and the window
    // manager makes the game's windows by class name.
    DataRowTypes::Register();
    RegisterUiWindows();
}

// Stops at the first step that fails and undoes nothing: the registrations, the current world and
// the window manager stay as they are. `error` names the scene and the kind of failure, while the
// loader's details are in `report`.
bool GameBoot::Boot(eng::Engine& engine, const Options& options, eng::LoadReport& report, std::string& error) {
    RegisterComponents();
    // The run's window manager, made in the engine's world before the launch scene wakes: the
    // runtime's start-up finds it there on its first frame.
    engine.GetWorld().MakeCurrent();
    // The result is ignored because the call is made for its effect: the manager comes into being
    // here, in the world made current just above.
    UIManager::Instance();
    // Registers factories, not games: a game is built when its factory is called, each call gives
    // a new one, and the unique_ptr hands ownership to the caller. The lambdas capture nothing, so
    // they keep no tie to this engine.
    ProcedureMain::RegisterGame(GameMode::Adventure, [] { return std::make_unique<AdventureGame>(); });
    ProcedureMain::RegisterGame(GameMode::Rest, [] { return std::make_unique<RestGame>(); });
    ProcedureMain::RegisterGame(GameMode::Survival, [] { return std::make_unique<SurvivalGame>(); });
    // The report is checked besides the result, so a load that returns true but recorded errors
    // fails the boot as well.
    if (!engine.LoadScene(options.launchScene, report) || report.HasErrors()) {
        error = "the launch scene '" + options.launchScene + "' could not be loaded";
        return false;
    }
    // A missing root is the one way this call can fail, which is why the message can name the
    // cause outright.
    if (!WireFramework(engine, options.dataDir)) {
        error = "the launch scene '" + options.launchScene + "' has no FrameworkRoot";
        return false;
    }
    return true;
}

// Only the root is required, and it is checked before anything is changed, so a false result
// leaves the scene unwired. The resource and setting components are optional and are skipped when
// absent.
bool GameBoot::WireFramework(eng::Engine& engine, const std::filesystem::path& dataDir) {
    fw::FrameworkRoot* root = fw::Registry::Root();
    if (!root) return false;
    // The text source and the cache live in the engine, which outlives the scene.
    root->SetTextSource(std::make_shared<AssetTextSource>(engine.Assets().Source()));
    // Handed over as a raw pointer: the component borrows the cache and the engine keeps it.
    if (auto* resource = fw::Registry::Get<fw::ResourceComponent>()) resource->SetAssetCache(&engine.Assets());
    if (auto* settings = fw::Registry::Get<fw::SettingComponent>()) {
        // An empty path opens nothing on disk; any other path goes to Open as the directory, not
        // as a file name.
        if (dataDir.empty()) settings->UseMemory();
        else settings->Open(dataDir);
    }
    // The game's managers above the core, looked up once the launch scene has woken them.
    GameEntry::Slots& slots = GameEntry::WorldSlots();
    // Each slot is filled by a single lookup. A manager missing from the scene leaves its slot
    // null, and one that appears later is not picked up until WireFramework runs again.
    slots.Hotfix = fw::Registry::Get<HotfixComponent>();
    slots.PlayerMoneyComponent = fw::Registry::Get<PlayerMoneyComponent>();
    slots.CameraController = fw::Registry::Get<CameraController>();
    slots.TouchControl = fw::Registry::Get<TouchControlComponent>();
    slots.HPBar = fw::Registry::Get<HPBarComponent>();
    slots.ItemComponent = fw::Registry::Get<ItemComponent>();
    slots.CarComponent = fw::Registry::Get<BuyCarComponent>();
    // The slots are filled before these wiring calls, so code they run can already reach the
    // managers through the slots.
    WireRewards();
    InstallStageWindowHooks();
    InstallPersonHooks();
    // Captures nothing and asks GameEntry for the sound component at the moment of playing, so the
    // hook does not hold on to a component from this scene.
    DestructibleSound::Current().playAt = [](int soundId, eng::Vector3 position) {
        SoundExtension::PlayWoodBorkenSound(GameEntry::Sound(), soundId, position);
    };
    InstallHazardHooks();
    return true;
}

}  // namespace Korvane
