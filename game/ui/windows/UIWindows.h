#pragma once
// The game's windows on the window framework.
//
// How this works: each window is a row of the window table (UIConfig) naming a model, a
// controller and a view class; `RegisterUiWindows` gives the class registry a factory for each
// of them, so the window manager makes the game's classes instead of the bases. Models hold
// the window's state and are activated with the open arguments; views find their parts by
// path in the window's template when it arrives and drive its widgets; controllers act on the
// game. The procedures reach the loading window through `LoadingWindow`; the stage windows
// reach the running game mode and the car shop, which sit above them, through the
// `StageWindowHooks` the boot fills. In a window, rewarded videos play in the overlay
// "UIRewardVideo" (`RewardVideoAds`).

namespace Korvane {

/// Registers the model, controller and view classes of every game window. Call once at
/// start-up, before the first window opens; calling again only replaces the factories.
void RegisterUiWindows();

}  // namespace Korvane
