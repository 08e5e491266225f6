#pragma once
#include <functional>

namespace Korvane {

class HPBarPoint;
class TargetableObject;

/// What the layers above the entity core add to every targetable object, filled by them for
/// the current world (the HP-bar component sets `showHPBar` when it starts). An empty hook
/// does nothing. A seam, not a call: the HP bars live in the presentation library, above this one.
struct TargetableObjectHooks {
    /// Shows the bar of `point` going from one HP ratio to another.
    std::function<void(HPBarPoint& point, float fromHPRatio, float toHPRatio, TargetableObject& targetable)>
        showHPBar;

    /// The current world's hooks, made on first use; without a world, a logic error.
    static TargetableObjectHooks& Current();
    /// The current world's hooks if it has any.
    static const TargetableObjectHooks* Find();
};

}  // namespace Korvane
