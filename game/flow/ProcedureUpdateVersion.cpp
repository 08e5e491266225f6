/*
 * Requests the version list on enter and goes on to the resource check when the request has ended,
 * with a flag carrying the result from callback to update.
 */
#include "game/flow/ProcedureUpdateVersion.h"

#include "framework/log/Log.h"
#include "framework/resource/ResourceComponent.h"
#include "game/core/GameEntry.h"
#include "game/flow/ProcedureCheckResources.h"

namespace Korvane {

void ProcedureUpdateVersion::OnEnter(fw::ProcedureFsm& fsm) {
    ProcedureBase::OnEnter(fsm);
    m_UpdateVersionComplete = false;
    if (!GameEntry::Resource()) {
        // With no component to call back, the flag is set here; otherwise the state would never
        // end.
        m_UpdateVersionComplete = true;
        return;
    }
    GameEntry::Resource()->UpdateVersionList([this](bool success) {
        if (success) fw::Log::Info("Update version list from '{0}' success.", "package");
        else fw::Log::Warning("Update version list from '{0}' failure, error message is '{1}'.", "package", "failed");
        // Set on failure as well: it marks the end, not success.
        m_UpdateVersionComplete = true;
    });
}

void ProcedureUpdateVersion::OnUpdate(fw::ProcedureFsm& fsm, float elapseSeconds, float realElapseSeconds) {
    ProcedureBase::OnUpdate(fsm, elapseSeconds, realElapseSeconds);
    if (m_UpdateVersionComplete) ChangeState<ProcedureCheckResources>(fsm);
}

}  // namespace Korvane
