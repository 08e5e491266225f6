/*
 * Drives three separate listener chains through one guarded runner, so a failure in one chain
 * leaves the other two to run. Setup and disposal both empty all three chains, dropping handlers
 * registered earlier.
 */
#include "game/runtime/UpdateManager.h"

#include <exception>

#include "framework/log/Log.h"

namespace Korvane {

void UpdateManager::Init() {
    m_update.RemoveAllListeners();
    m_lateUpdate.RemoveAllListeners();
    m_fixedUpdate.RemoveAllListeners();
}

void UpdateManager::Dispose() { Init(); }

void UpdateManager::Run(eng::Event<>& chain, std::string_view pass) {
    if (chain.Empty()) return;
    // A failure must not escape into the frame loop; it ends this chain's run only.
    try {
        chain.Invoke();
    } catch (const std::exception& e) {
        fw::Log::Error("UpdateManager: a {0} handler failed: {1}", pass, e.what());
    } catch (...) {
        // Covers thrown values not derived from std::exception, which offer no what() text to log.
        fw::Log::Error("UpdateManager: a {0} handler failed with an unknown error", pass);
    }
}

void UpdateManager::Update() { Run(m_update, "per-frame"); }
void UpdateManager::LateUpdate() { Run(m_lateUpdate, "late"); }
void UpdateManager::FixedUpdate() { Run(m_fixedUpdate, "fixed-step"); }

}  // namespace Korvane
