/*
 * Chooses the next procedure on its first update and leaves at once, so exactly one branch runs
 * per visit.
 */
#include "game/flow/ProcedureSplash.h"

#include "framework/base/BaseComponent.h"
#include "framework/log/Log.h"
#include "framework/resource/ResourceComponent.h"
#include "game/core/GameEntry.h"
#include "game/flow/ProcedureCheckVersion.h"
#include "game/flow/ProcedureInitResources.h"
#include "game/flow/ProcedurePreload.h"

namespace Korvane {

void ProcedureSplash::OnUpdate(fw::ProcedureFsm& fsm, float elapseSeconds, float realElapseSeconds) {
    ProcedureBase::OnUpdate(fsm, elapseSeconds, realElapseSeconds);
    // Tested first, so editor mode wins whatever mode the resource component reports.
    if (GameEntry::Base() && GameEntry::Base()->EditorResourceMode()) {
        fw::Log::Info("Editor resource mode detected.");
        ChangeState<ProcedurePreload>(fsm);
    } else if (GameEntry::Resource() && GameEntry::Resource()->Mode() == fw::ResourceMode::Package) {
        fw::Log::Info("Package resource mode detected.");
        ChangeState<ProcedureInitResources>(fsm);
    } else {
        // Reached by every other mode and also when there is no resource component, so the version
        // check is the default route.
        fw::Log::Info("Updatable resource mode detected.");
        ChangeState<ProcedureCheckVersion>(fsm);
    }
}

}  // namespace Korvane
