#pragma once
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace eng {

class GameObject;

/// Applies one sampled curve value to the object a clip curve points at.
using AnimationPropertySetter = std::function<void(GameObject& target, float value)>;

/// Animatable properties by component type name and property name, as clip curves name them
/// ("CanvasGroup" + "alpha"). Built in: Transform localPosition / localScale / localEulerAngles
/// (each ".x", ".y", ".z") and GameObject "active" (active while the value is >= 0.5). Other
/// libraries register theirs at start-up (UI: RectTransform, CanvasGroup, Image colour).
class AnimationBindings {
public:
    static AnimationBindings& Instance();

    /// Adds or replaces the setter for `componentType`.`property`.
    void Register(std::string componentType, std::string property, AnimationPropertySetter setter);
    /// Null when nothing is registered under that name. The pointer stays valid for the process.
    const AnimationPropertySetter* Find(std::string_view componentType, std::string_view property) const;

private:
    AnimationBindings();
    // Keyed by type, then property, both looked up by string_view: a clip binding its curves
    // while the game runs builds no key string.
    using Properties = std::map<std::string, AnimationPropertySetter, std::less<>>;
    std::map<std::string, Properties, std::less<>> m_setters;
};

}  // namespace eng
