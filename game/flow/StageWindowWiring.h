#pragma once

namespace Korvane {

/// Fills the current world's StageWindowHooks with the running game: the launch window's start
/// reaches the game's launch and engine sound, the counters read the normal game's counts, the
/// failure and boss-end windows end its stage. Entries for the car shop stay empty until the
/// garage exists.
void InstallStageWindowHooks();

}  // namespace Korvane
