/*
 * Keeps a two-level table from component type and property name to a function that writes one
 * float into an object. The constructor fills in the Transform and GameObject entries, and later
 * Register calls extend the same shared table that Find reads.
 */
#include "engine/animation/AnimationBindings.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace eng {
namespace {

using Getter = Vector3 (Transform::*)() const;
using Setter = void (Transform::*)(Vector3);

void RegisterVector(AnimationBindings& b, const char* name, Getter get, Setter set) {
    // The Transform setters take a whole vector, so each axis setter reads the current value,
    // changes one component and writes it back. Axis 1 of "localScale" becomes "localScale.y" and
    // leaves x and z as they were.
    for (int axis = 0; axis < 3; ++axis)
        b.Register("Transform", std::string(name) + "." + "xyz"[axis], [get, set, axis](GameObject& go, float v) {
            Transform& t = go.GetTransform();
            Vector3 value = (t.*get)();
            (axis == 0 ? value.x : axis == 1 ? value.y : value.z) = v;
            (t.*set)(value);
        });
}

}  // namespace

AnimationBindings& AnimationBindings::Instance() {
    static AnimationBindings instance;
    return instance;
}

AnimationBindings::AnimationBindings() {
    RegisterVector(*this, "localPosition", &Transform::GetLocalPosition, &Transform::SetLocalPosition);
    RegisterVector(*this, "localScale", &Transform::GetLocalScale, &Transform::SetLocalScale);
    RegisterVector(*this, "localEulerAngles", &Transform::GetLocalEulerAngles, &Transform::SetLocalEulerAngles);
    Register("GameObject", "active", [](GameObject& go, float v) {
        const bool active = v >= 0.5f;
        // A curve is sampled repeatedly, so SetActive is called only when the state really
        // changes.
        if (go.ActiveSelf() != active) go.SetActive(active);
    });
}

void AnimationBindings::Register(std::string componentType, std::string property, AnimationPropertySetter setter) {
    // Replacing an entry assigns into the existing map node, so a pointer returned earlier by Find
    // stays valid and sees the new setter.
    m_setters[std::move(componentType)][std::move(property)] = std::move(setter);
}

const AnimationPropertySetter* AnimationBindings::Find(std::string_view componentType,
                                                       std::string_view property) const {
    const auto type = m_setters.find(componentType);
    if (type == m_setters.end()) return nullptr;
    const auto it = type->second.find(property);
    return it == type->second.end() ? nullptr : &it->second;
}

}  // namespace eng
