#include "game/flow/ProcedureBase.h"

#include "engine/core/World.h"

namespace Korvane {

namespace {
// The procedures entered in one run, kept by its world.
struct ProcedureHistory {
    std::vector<std::string> names;
};
}  // namespace

const std::vector<std::string>& ProcedureBase::History() {
    static const std::vector<std::string> none;
    const eng::World* world = eng::World::Current();
    const ProcedureHistory* history = world ? world->FindContext<ProcedureHistory>() : nullptr;
    return history ? history->names : none;
}

void ProcedureBase::OnEnter(fw::ProcedureFsm& fsm) {
    fw::Procedure::OnEnter(fsm);
    if (eng::World* world = eng::World::Current()) world->Context<ProcedureHistory>().names.emplace_back(Name());
}

}  // namespace Korvane
