#pragma once

// Benchmarks count heap allocations with the same counter the tests use (one replacement of
// operator new/delete per executable, linked in by bench/CMakeLists.txt).

#include "tests/support/AllocCounter.h"

namespace bench {
using testsupport::AllocationCount;
using testsupport::AllocationCountingAvailable;
using testsupport::AllocationScope;
}  // namespace bench
