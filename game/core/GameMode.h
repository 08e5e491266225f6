#pragma once
#include <cstdint>

namespace Korvane {

/// Which game mode the main procedure runs (stored in the procedure variable "GameMode").
enum class GameMode : uint8_t { Null = 0, Adventure = 1, Survival = 2, Rest = 3 };

}  // namespace Korvane
