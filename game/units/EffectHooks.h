#pragma once

namespace Korvane {

/// Fills the current world's car hooks that this library's small entities answer: showing an
/// effect, telling a view ring from other attached children, and making the player's HP anchor
/// the HP-bar component's player point. Called once per world, after the entry slots are set.
void InstallEffectHooks();

}  // namespace Korvane
