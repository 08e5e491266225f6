#include "game/flow/ProcedureCheckVersion.h"

#include "framework/log/Log.h"
#include "game/core/BuiltinDataComponent.h"
#include "game/core/GameEntry.h"
#include "game/flow/ProcedureCheckResources.h"
#include "game/flow/ProcedureUpdateVersion.h"

namespace Korvane {

void ProcedureCheckVersion::OnEnter(fw::ProcedureFsm& fsm) {
    ProcedureBase::OnEnter(fsm);
    m_CheckVersionComplete = false;
    m_NeedUpdateVersion = false;
    // No web-request manager in this build: the request cannot be made. Going on keeps the
    // game playable with the resources it ships instead of stopping here for ever.
    const std::string url = GameEntry::BuiltinData() ? GameEntry::BuiltinData()->GetBuildInfo().CheckVersionUrl() : "";
    fw::Log::Warning("Check version failure, error message is '{0}'.",
                     "there is no web request manager to fetch '" + url + "'");
    m_CheckVersionComplete = true;
}

void ProcedureCheckVersion::OnUpdate(fw::ProcedureFsm& fsm, float elapseSeconds, float realElapseSeconds) {
    ProcedureBase::OnUpdate(fsm, elapseSeconds, realElapseSeconds);
    if (!m_CheckVersionComplete) return;
    if (m_NeedUpdateVersion) ChangeState<ProcedureUpdateVersion>(fsm);
    else ChangeState<ProcedureCheckResources>(fsm);
}

}  // namespace Korvane
