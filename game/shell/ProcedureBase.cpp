#include "game/shell/ProcedureBase.h"

#include <fmt/format.h>

namespace Korvane {

namespace {

// A run that cycles menu and stage for hours enters procedures millions of times: the report
// needs the start and the latest steps, so the first and the last few are kept and the rest
// counted.
constexpr std::size_t kKeptFirst = 64;
constexpr std::size_t kKeptLast = 64;

struct Recorded {
    std::vector<std::string> first;
    std::vector<std::string> last;  // ring of the latest, oldest at `next` once full
    std::size_t next = 0;
    std::size_t total = 0;
};

Recorded& TheHistory() {
    static Recorded history;
    return history;
}

}  // namespace

std::vector<std::string> ProcedureBase::History() {
    const Recorded& h = TheHistory();
    std::vector<std::string> names(h.first);
    if (h.total > kKeptFirst + h.last.size()) names.push_back(fmt::format("({} more)", h.total - kKeptFirst - h.last.size()));
    for (std::size_t i = 0; i < h.last.size(); ++i) names.push_back(h.last[(h.next + i) % h.last.size()]);
    return names;
}

std::size_t ProcedureBase::HistoryCount() { return TheHistory().total; }

void ProcedureBase::ClearHistory() { TheHistory() = Recorded{}; }

void ProcedureBase::OnEnter(fw::ProcedureFsm& fsm) {
    fw::Procedure::OnEnter(fsm);
    Recorded& h = TheHistory();
    ++h.total;
    if (h.first.size() < kKeptFirst) {
        h.first.emplace_back(Name());
    } else if (h.last.size() < kKeptLast) {
        h.last.emplace_back(Name());
    } else {
        h.last[h.next].assign(Name());
        h.next = (h.next + 1) % kKeptLast;
    }
}

}  // namespace Korvane
