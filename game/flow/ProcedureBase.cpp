#include "game/flow/ProcedureBase.h"

#include <fmt/format.h>

#include "engine/core/World.h"

namespace Korvane {

namespace {

// A run that cycles menu and stage for hours enters procedures millions of times: the report
// needs the start and the latest steps, so the first and the last few are kept and the rest
// counted.
constexpr std::size_t kKeptFirst = 64;
constexpr std::size_t kKeptLast = 64;

// The procedures entered in one run, kept by its world.
struct ProcedureHistory {
    std::vector<std::string> first;
    std::vector<std::string> last;  // ring of the latest, oldest at `next` once full
    std::size_t next = 0;
    std::size_t total = 0;
};

const ProcedureHistory* CurrentHistory() {
    const eng::World* world = eng::World::Current();
    return world ? world->FindContext<ProcedureHistory>() : nullptr;
}

}  // namespace

std::vector<std::string> ProcedureBase::History() {
    const ProcedureHistory* h = CurrentHistory();
    if (!h) return {};
    std::vector<std::string> names(h->first);
    if (h->total > kKeptFirst + h->last.size())
        names.push_back(fmt::format("({} more)", h->total - kKeptFirst - h->last.size()));
    for (std::size_t i = 0; i < h->last.size(); ++i) names.push_back(h->last[(h->next + i) % h->last.size()]);
    return names;
}

std::size_t ProcedureBase::HistoryCount() {
    const ProcedureHistory* h = CurrentHistory();
    return h ? h->total : 0;
}

void ProcedureBase::ClearHistory() {
    if (eng::World* world = eng::World::Current()) world->Context<ProcedureHistory>() = ProcedureHistory{};
}

void ProcedureBase::OnEnter(fw::ProcedureFsm& fsm) {
    fw::Procedure::OnEnter(fsm);
    eng::World* world = eng::World::Current();
    if (!world) return;
    ProcedureHistory& h = world->Context<ProcedureHistory>();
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
