#pragma once
// The person a hostage room lets out, and who shows it.
//
// How this works: persons live in the units library, which sits beside this one and already
// uses its paths, so a room cannot make one itself. It fills a `HostageRelease` and hands it to
// the current world's `HostageReleaseHook`; the game fills that hook for its world (an empty one
// releases nobody, as a world without persons would).

#include <functional>

#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"

namespace Korvane {

class Polyline;

struct HostageRelease {
    bool hostage = true;  ///< a hostage (neutral person), or a soldier hidden in the room
    int typeId = 0;       ///< the person's row
    eng::Vector3 position;
    eng::Quaternion rotation;
    Polyline* path = nullptr;    ///< escape route (hostage) or patrol route (soldier), or none
    eng::Vector3 activatePoint;  ///< where it walks out to before its AI starts
};

struct HostageReleaseHook {
    std::function<void(const HostageRelease&)> show;

    /// The current world's hook, made on first use; without a world, a logic error.
    static HostageReleaseHook& Current();
    /// Hands `release` to the current world's hook; false when there is none to take it.
    static bool Show(const HostageRelease& release);
};

}  // namespace Korvane
