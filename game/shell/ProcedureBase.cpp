#include "game/shell/ProcedureBase.h"

namespace Korvane {

namespace {
std::vector<std::string>& TheHistory() {
    static std::vector<std::string> history;
    return history;
}
}  // namespace

const std::vector<std::string>& ProcedureBase::History() { return TheHistory(); }

void ProcedureBase::ClearHistory() { TheHistory().clear(); }

void ProcedureBase::OnEnter(fw::ProcedureFsm& fsm) {
    fw::Procedure::OnEnter(fsm);
    TheHistory().emplace_back(Name());
}

}  // namespace Korvane
