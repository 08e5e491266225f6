/*
 * Starts the resource manager's preparation and moves to preloading on the first update after its
 * callback has set the flag.
 */
#include "game/flow/ProcedureInitResources.h"

#include "framework/log/Log.h"
#include "framework/resource/ResourceComponent.h"
#include "game/core/GameEntry.h"
#include "game/flow/ProcedurePreload.h"

namespace Korvane {

void ProcedureInitResources::OnEnter(fw::ProcedureFsm& fsm) {
    ProcedureBase::OnEnter(fsm);
    m_InitResourcesComplete = false;
    if (!GameEntry::Resource()) {
        fw::Log::Error("Can not init resources: there is no resource manager.");
        return;
    }
    // The callback writes to this object, so the procedure has to outlive the request. It leaves
    // the state change to OnUpdate.
    GameEntry::Resource()->InitResources([this] {
        m_InitResourcesComplete = true;
        fw::Log::Info("Init resources complete.");
    });
}

void ProcedureInitResources::OnUpdate(fw::ProcedureFsm& fsm, float elapseSeconds, float realElapseSeconds) {
    ProcedureBase::OnUpdate(fsm, elapseSeconds, realElapseSeconds);
    if (!m_InitResourcesComplete) return;
    ChangeState<ProcedurePreload>(fsm);
}

}  // namespace Korvane
