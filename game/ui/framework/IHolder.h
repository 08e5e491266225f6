#pragma once

namespace eng {
class GameObject;
class Transform;
}  // namespace eng

namespace Korvane {

/// Something that holds UI components: the window manager at the root of the chain, then
/// layers, views and containers. Each has a parent holder (none at the root) and the scene
/// node it wraps (none until its part is found, or once that part is gone).
class IHolder {
public:
    virtual ~IHolder() = default;

    virtual IHolder* GetHolder() const = 0;
    virtual void SetHolder(IHolder* holder) = 0;
    virtual eng::Transform* GetTransform() const = 0;
    virtual void SetTransform(eng::Transform* node) = 0;
    virtual eng::GameObject* GetGameObject() const = 0;
    virtual void SetGameObject(eng::GameObject* gameObject) = 0;
};

}  // namespace Korvane
