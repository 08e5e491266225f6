/*
 * Starts the runtime services in order and registers the component by name.
 */
#include "game/runtime/HotfixComponent.h"

#include "engine/core/ComponentRegistry.h"
#include "game/runtime/IWindowManager.h"
#include "game/runtime/ResourceHelper.h"
#include "game/runtime/ResourceHelperAdaptor.h"
#include "game/runtime/TimerManager.h"
#include "game/runtime/WindowManagerAccess.h"

namespace Korvane {

void HotfixComponent::Start() {
    // Comes before the timers and windows start, so the adaptor is in place by then.
    ResourceHelper::Instance().Override<ResourceHelperAdaptor>();
    // May be null: the timers still start, and `m_ui` stays null.
    IWindowManager* windows = WindowManagerAccess::Get();
    if (windows) {
        windows->SetResolution({ResolutionWidth, ResolutionHeight});
        windows->SetFixedResolution(false);
    }
    TimerManager::Instance().Startup();
    if (windows) windows->Startup();
    m_ui = windows;
    m_started = true;
}

void RegisterRuntimeComponents(eng::ComponentRegistry& registry) {
    registry.Register<HotfixComponent>("HotfixComponent");
}

}  // namespace Korvane
