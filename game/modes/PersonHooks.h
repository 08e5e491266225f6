#pragma once

namespace Korvane {

/// Tells the normal game of the current world about persons (NormalGameHooks): which shown
/// entities are enemy soldiers and hostages, how far a soldier's shout carries, how a soldier
/// hears one, and that a soldier's AI starts through its activation; and shows the persons
/// hostage rooms let out (HostageReleaseHook).
void InstallPersonHooks();

}  // namespace Korvane
