#pragma once

namespace Korvane {

/// A part of a unit that its `NPC` switches on and off with the unit (`Activate` runs
/// OnInactive then OnActive on each, `Deactivate` OnInactive).
class IReactivate {
public:
    virtual ~IReactivate() = default;
    virtual void OnActive() = 0;
    virtual void OnInactive() = 0;
};

}  // namespace Korvane
