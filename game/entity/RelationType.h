#pragma once
#include <cstdint>

namespace Korvane {

/// How one camp stands to another; only `Hostile` allows an attack.
enum class RelationType : uint8_t {
    Unknown = 0,
    Friendly = 1,
    Neutral = 2,
    Hostile = 3,
};

}  // namespace Korvane
