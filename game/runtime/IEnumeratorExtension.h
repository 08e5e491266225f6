#pragma once
#include <functional>

#include "engine/core/Routine.h"
#include "engine/core/Wait.h"

namespace Korvane {

/// Small helpers that chain and observe routines.
class IEnumeratorExtension {
public:
    /// Runs `routine` to its end as a nested routine, then calls `action` (if any).
    static eng::Routine SuffixAction(eng::Routine routine, std::function<void()> action);
    /// Waits for `operation`, calling `action` once per frame while it is not done (and not at
    /// all when it is done at once). `operation` must outlive the wait.
    static eng::Routine SyncAction(const eng::Awaitable& operation, std::function<void()> action);
};

}  // namespace Korvane
