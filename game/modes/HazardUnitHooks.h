#pragma once

namespace Korvane {

/// Tells the hazards of the current world (HazardHooks) how a bomb is dropped and which
/// enemies command air strikes: soldiers of person type 3 and cars of type 10005.
void InstallHazardHooks();

}  // namespace Korvane
