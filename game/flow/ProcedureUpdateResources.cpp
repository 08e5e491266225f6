/*
 * Starts the resource download on enter and moves on to preloading once it has ended; the
 * completion flag links the callback to the update.
 */
#include "game/flow/ProcedureUpdateResources.h"

#include "framework/log/Log.h"
#include "framework/resource/ResourceComponent.h"
#include "game/core/GameEntry.h"
#include "game/flow/ProcedurePreload.h"

namespace Korvane {

void ProcedureUpdateResources::OnEnter(fw::ProcedureFsm& fsm) {
    ProcedureBase::OnEnter(fsm);
    // Cleared before the download starts, since a callback run during that call sets it.
    m_UpdateResourcesComplete = false;
    m_UpdateCount = fsm.GetInt("UpdateResourceCount");
    m_UpdateTotalZipLength = fsm.GetLong("UpdateResourceTotalZipLength");
    m_UpdateSuccessCount = 0;
    if (!GameEntry::Resource()) {
        m_UpdateResourcesComplete = true;
        return;
    }
    GameEntry::Resource()->UpdateResources([this](bool success) {
        fw::Log::Info(success ? "Update resources complete with no errors." : "Update resources complete with errors.");
        // Set after errors too, so a failed download still goes on to preloading.
        m_UpdateResourcesComplete = true;
    });
}

void ProcedureUpdateResources::OnUpdate(fw::ProcedureFsm& fsm, float elapseSeconds, float realElapseSeconds) {
    ProcedureBase::OnUpdate(fsm, elapseSeconds, realElapseSeconds);
    if (m_UpdateResourcesComplete) ChangeState<ProcedurePreload>(fsm);
}

}  // namespace Korvane
