/*
 * Asks the resource manager what is out of date and picks the next procedure from the answer. The
 * callback only stores the result in members; OnUpdate reads them and makes the state change.
 */
#include "game/flow/ProcedureCheckResources.h"

#include "framework/log/Log.h"
#include "framework/resource/ResourceComponent.h"
#include "game/core/GameEntry.h"
#include "game/flow/ProcedurePreload.h"
#include "game/flow/ProcedureUpdateResources.h"

namespace Korvane {

void ProcedureCheckResources::OnEnter(fw::ProcedureFsm& fsm) {
    ProcedureBase::OnEnter(fsm);
    // Results of an earlier entry are cleared first, so OnUpdate cannot act on them while the new
    // check runs.
    m_CheckResourcesComplete = false;
    m_NeedUpdateResources = false;
    m_UpdateResourceCount = 0;
    m_UpdateResourceTotalZipLength = 0;
    if (!GameEntry::Resource()) {
        // Without a resource manager there is nothing to check: the count stays 0 and the next
        // update goes to preloading.
        m_CheckResourcesComplete = true;
        return;
    }
    GameEntry::Resource()->CheckResources([this](const fw::CheckResourcesResult& r) {
        m_CheckResourcesComplete = true;
        m_NeedUpdateResources = r.updateCount > 0;
        m_UpdateResourceCount = r.updateCount;
        m_UpdateResourceTotalZipLength = r.updateTotalCompressedLength;
        fw::Log::Info("Check resources complete, '{0}' resources need to update, zip length is '{1}', unzip length is '{2}'.",
                      r.updateCount, r.updateTotalCompressedLength, r.updateTotalLength);
    });
}

void ProcedureCheckResources::OnUpdate(fw::ProcedureFsm& fsm, float elapseSeconds, float realElapseSeconds) {
    ProcedureBase::OnUpdate(fsm, elapseSeconds, realElapseSeconds);
    if (!m_CheckResourcesComplete) return;
    if (m_NeedUpdateResources) {
        // Handed over through the state machine's data, which must be filled before the state
        // changes.
        fsm.SetInt("UpdateResourceCount", m_UpdateResourceCount);
        fsm.SetLong("UpdateResourceTotalZipLength", m_UpdateResourceTotalZipLength);
        ChangeState<ProcedureUpdateResources>(fsm);
    } else {
        ChangeState<ProcedurePreload>(fsm);
    }
}

}  // namespace Korvane
