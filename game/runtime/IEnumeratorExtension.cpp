/*
 * Coroutines that tie a callback to awaited work: one calls it after a nested routine ends, the
 * other once per frame until an operation is done.
 */
#include "game/runtime/IEnumeratorExtension.h"

namespace Korvane {

eng::Routine IEnumeratorExtension::SuffixAction(eng::Routine routine, std::function<void()> action) {
    co_await std::move(routine);
    if (action) action();
}

eng::Routine IEnumeratorExtension::SyncAction(const eng::Awaitable& operation, std::function<void()> action) {
    while (!operation.IsDone()) {
        if (action) action();
        co_await eng::Wait::Frame{};
    }
}

}  // namespace Korvane
