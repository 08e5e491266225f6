#pragma once

namespace Korvane {

/// Connects the reward choice and the property upgrades of the launch scene to the parts above
/// them: the entry object's slots, the running game's player car, the car's and weapon's
/// factors and the normal game's stage-end reward counts, and the stage windows'
/// presses to the running game. Run once the launch scene has woken.
void WireRewards();

}  // namespace Korvane
