/*
 * Takes an engine to a configured launch scene. Component types are registered first, then the
 * scene is loaded, and then the framework objects found in it are connected to the engine's assets
 * and to settings storage. A missing root fails the boot, while a missing resource or setting
 * component just has its step skipped.
 */
#include "game/shell/GameBoot.h"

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
#include "game/runtime/HotfixComponent.h"
#include "game/services/SDKWrapper.h"
#include "game/shell/AssetTextSource.h"
#include "game/shell/GameEntry.h"
#include "game/shell/ProcedureBase.h"

namespace Korvane {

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
    RegisterShellComponents(registry);
}

bool GameBoot::Boot(eng::Engine& engine, const Options& options, eng::LoadReport& report, std::string& error) {
    // Registration has to precede the load, because the scene's components are created from the
    // types registered here, SDKWrapper among them.
    RegisterComponents();
    // The history is static state, so without this a second boot in the same process would start
    // with the entries of the first.
    ProcedureBase::ClearHistory();
    // A load that returns true still fails the boot if its report holds errors. The details stay
    // in the report for the caller; the error text names only the scene. An SDK provider factory
    // must be set before this point, since a wrapper in the scene reads it when it wakes.
    if (!engine.LoadScene(options.launchScene, report) || report.HasErrors()) {
        error = "the launch scene '" + options.launchScene + "' could not be loaded";
        return false;
    }
    fw::FrameworkRoot* root = fw::Registry::Root();
    if (!root) {
        error = "the launch scene '" + options.launchScene + "' has no FrameworkRoot";
        return false;
    }
    // The text source and the cache live in the engine, which outlives the scene.
    root->SetTextSource(std::make_shared<AssetTextSource>(engine.Assets().Source()));
    if (auto* resource = fw::Registry::Get<fw::ResourceComponent>()) resource->SetAssetCache(&engine.Assets());
    // An empty data directory keeps settings in memory, matching the local analytics provider,
    // which also avoids files in that case.
    if (auto* settings = fw::Registry::Get<fw::SettingComponent>()) {
        if (options.dataDir.empty()) settings->UseMemory();
        else settings->Open(options.dataDir);
    }
    return true;
}

}  // namespace Korvane
