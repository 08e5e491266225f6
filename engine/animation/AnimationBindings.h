#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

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
    static std::string Key(std::string_view componentType, std::string_view property);
    std::unordered_map<std::string, AnimationPropertySetter> m_setters;
};

}  // namespace eng
