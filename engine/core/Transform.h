#pragma once
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Matrix4x4.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Space.h"
#include "engine/core/Vector3.h"

namespace eng {

/// Pose and place in the hierarchy of one scene object. The local pose is the source of truth;
/// the local-to-world matrix is cached and rebuilt when this transform or an ancestor changes.
/// Children are kept in sibling order. World rotation composes parent rotations (scale does not
/// skew it); world position goes through the parents' full matrices.
class Transform : public Component {
public:
    Transform() = default;

    // World pose.
    Vector3 GetPosition() const;
    void SetPosition(Vector3 position);
    Quaternion GetRotation() const;
    void SetRotation(Quaternion rotation);
    /// Euler angles in degrees, each in [0, 360); Euler(GetEulerAngles()) gives the rotation back.
    Vector3 GetEulerAngles() const { return GetRotation().EulerAngles(); }
    void SetEulerAngles(Vector3 degrees) { SetRotation(Quaternion::Euler(degrees)); }
    Vector3 GetLossyScale() const;
    void SetPositionAndRotation(Vector3 position, Quaternion rotation);

    // Local pose, relative to the parent.
    Vector3 GetLocalPosition() const { return m_localPosition; }
    void SetLocalPosition(Vector3 position);
    Quaternion GetLocalRotation() const { return m_localRotation; }
    void SetLocalRotation(Quaternion rotation);
    Vector3 GetLocalEulerAngles() const { return m_localRotation.EulerAngles(); }
    void SetLocalEulerAngles(Vector3 degrees) { SetLocalRotation(Quaternion::Euler(degrees)); }
    Vector3 GetLocalScale() const { return m_localScale; }
    void SetLocalScale(Vector3 scale);

    Vector3 Forward() const { return GetRotation() * Vector3::Forward(); }
    Vector3 Right() const { return GetRotation() * Vector3::Right(); }
    Vector3 Up() const { return GetRotation() * Vector3::Up(); }
    /// Turns so +Z points along `forward`, keeping world up as up.
    void SetForward(Vector3 forward) { SetRotation(Quaternion::LookRotation(forward, Vector3::Up())); }

    const Matrix4x4& LocalToWorldMatrix() const;
    Matrix4x4 WorldToLocalMatrix() const { return LocalToWorldMatrix().Inverse(); }

    // Hierarchy.
    Transform* GetParent() const { return m_parent; }
    /// Moves under `parent` (nullptr: a root of this object's scene) as its last child. With
    /// `keepWorldPose` the world pose stays and the local pose is recomputed. Refuses (with an
    /// error) to parent under itself or a descendant.
    void SetParent(Transform* parent, bool keepWorldPose = true);
    int ChildCount() const { return static_cast<int>(m_children.size()); }
    Transform* GetChild(int index) const;
    /// Slash-separated path over direct children ("Weapon Point/Fire Point"); not recursive.
    Transform* Find(std::string_view path) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling() { SetSiblingIndex(1 << 30); }
    bool IsChildOf(const Transform& ancestor) const;
    Transform& Root();

    // Motion.
    void Rotate(Vector3 eulerDegrees, Space space = Space::Self);
    void Rotate(Vector3 axis, float degrees, Space space = Space::Self);
    void Translate(Vector3 offset, Space space = Space::Self);
    void LookAt(Vector3 worldPoint, Vector3 worldUp = Vector3::Up());
    void LookAt(const Transform& target, Vector3 worldUp = Vector3::Up()) { LookAt(target.GetPosition(), worldUp); }

    // Conversions. Points and vectors go through scale; directions only rotate.
    Vector3 TransformPoint(Vector3 point) const;
    Vector3 InverseTransformPoint(Vector3 point) const;
    Vector3 TransformDirection(Vector3 direction) const { return GetRotation() * direction; }
    Vector3 InverseTransformDirection(Vector3 direction) const { return GetRotation().Inverse() * direction; }
    Vector3 TransformVector(Vector3 vector) const;
    Vector3 InverseTransformVector(Vector3 vector) const;

    /// Set whenever this transform or an ancestor moves; systems that mirror poses (physics)
    /// clear it after syncing.
    bool hasChanged = true;

protected:
    /// Called on every pose change of this transform or an ancestor (RectTransform re-lays out).
    virtual void OnPoseChanged() {}

private:
    friend class GameObject;
    friend class Scene;
    friend class World;
    void MarkDirty();
    void AdoptHierarchyOf(Transform& old);  // used when a Transform subtype replaces the Transform
    std::vector<Transform*>& SiblingList();

    Vector3 m_localPosition;
    Quaternion m_localRotation;
    Vector3 m_localScale{1.f, 1.f, 1.f};
    Transform* m_parent = nullptr;
    std::vector<Transform*> m_children;
    mutable Matrix4x4 m_localToWorld;
    mutable bool m_worldDirty = true;
    mutable Quaternion m_worldRotation;
    mutable bool m_worldRotationDirty = true;
};

}  // namespace eng
