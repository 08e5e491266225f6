#pragma once
#include <functional>
#include <utility>

#include "engine/core/Color.h"
#include "engine/core/Vector3.h"
#include "packages/tween/Tween.h"
#include "packages/tween/TweenSystem.h"
#include "packages/tween/TweenValue.h"

namespace eng {
class Object;
class Transform;
}  // namespace eng

namespace pkg {

/// Static facade over the TweenSystem of the target's world (the current world for value tweens
/// without a target). A world without a TweenSystem logs an error and yields a dead handle; add
/// one with `world.AddSystem<pkg::TweenSystem>()`.
///
/// Widget tweens (image colour, slider value, canvas-group alpha) are value tweens bound by a
/// getter and a setter: `Color`, `Value` and `Fade` are the names widget overloads wrap, passing
/// the widget as the target so the tween ends with it.
struct Tweens {
    /// Moves to a world point. [Units: duration in s]
    static Tween Move(eng::Transform& target, eng::Vector3 worldPoint, float duration);
    /// Turns to world Euler angles (degrees).
    static Tween Rotate(eng::Transform& target, eng::Vector3 worldEuler, float duration,
                        RotateMode mode = RotateMode::Shortest);
    /// Turns to local Euler angles (degrees).
    static Tween LocalRotate(eng::Transform& target, eng::Vector3 localEuler, float duration,
                             RotateMode mode = RotateMode::Shortest);
    /// Turns to face a world point.
    static Tween LookAt(eng::Transform& target, eng::Vector3 worldPoint, float duration);

    /// Value tween: reads the start with `get` now, then hands every step's value to `set`.
    /// V is float, eng::Vector2, eng::Vector3 or eng::Color. With a target, the tween ends
    /// quietly once the target is destroyed.
    template <class V>
    static Tween To(std::function<V()> get, std::function<void(V)> set, V end, float duration,
                    eng::Object* target = nullptr) {
        using Traits = TweenValueTraits<V>;
        TweenSystem* system = SystemFor(target);
        if (!system || !get || !set) return {};
        return system->Value(Traits::Pack(get()), Traits::Pack(end), Traits::kCount,
                             [set = std::move(set)](const TweenChannels& c) { set(Traits::Unpack(c)); },
                             duration, target);
    }

    /// Colour of a widget (an image's tint), through its getter and setter.
    static Tween Color(std::function<eng::Color()> get, std::function<void(eng::Color)> set, eng::Color end,
                       float duration, eng::Object* target = nullptr) {
        return To<eng::Color>(std::move(get), std::move(set), end, duration, target);
    }
    /// A widget's scalar value (a slider's value).
    static Tween Value(std::function<float()> get, std::function<void(float)> set, float end, float duration,
                       eng::Object* target = nullptr) {
        return To<float>(std::move(get), std::move(set), end, duration, target);
    }
    /// A widget's opacity (a canvas group's alpha), [0, 1].
    static Tween Fade(std::function<float()> getAlpha, std::function<void(float)> setAlpha, float endAlpha,
                      float duration, eng::Object* target = nullptr) {
        return To<float>(std::move(getAlpha), std::move(setAlpha), endAlpha, duration, target);
    }

    /// Cancels every tween on `target` (or on a component of it, for a game object).
    static void CancelAll(eng::Object* target);

    /// The tween system of the target's world, or of the current world when target is null.
    /// Null (with an error logged) when there is none.
    static TweenSystem* SystemFor(const eng::Object* target);
};

}  // namespace pkg
