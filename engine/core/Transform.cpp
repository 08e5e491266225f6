/*
 * Places scene objects in a tree and converts between local and world poses. World setters convert
 * through the parent and end in a local setter, which stores the value and has MarkDirty
 * invalidate the cached matrix and rotation of the whole subtree; later reads rebuild them on
 * demand, parent first. Each link is held twice, as the parent pointer and as an entry in the
 * parent's child list or the scene's root list, and both must change together.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include <spdlog/spdlog.h>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace eng {

namespace {
float SafeDivide(float a, float b) { return b == 0.f ? 0.f : a / b; }
}  // namespace

// The result depends on the current m_parent, so code that relinks fetches the old list before
// changing the parent and the new one after.
std::vector<Transform*>& Transform::SiblingList() {
    return m_parent ? m_parent->m_children : GetGameObject().GetScene()->m_roots;
}

// Does not stop at a transform that is already dirty: hasChanged may have been cleared while the
// matrix was never read, and stopping there would lose the move.
void Transform::MarkDirty() {
    m_worldDirty = true;
    m_worldRotationDirty = true;
    hasChanged = true;
    OnPoseChanged();
    for (Transform* child : m_children) child->MarkDirty();
}

const Matrix4x4& Transform::LocalToWorldMatrix() const {
    if (m_worldDirty) {
        const Matrix4x4 local = Matrix4x4::TRS(m_localPosition, m_localRotation, m_localScale);
        // Without rotation, a child at local (1, 0, 0) under a root at (10, 0, 0) with scale 2
        // lands at (12, 0, 0).
        m_localToWorld = m_parent ? m_parent->LocalToWorldMatrix() * local : local;
        m_worldDirty = false;
    }
    return m_localToWorld;
}

Vector3 Transform::GetPosition() const { return m_parent ? LocalToWorldMatrix().GetPosition() : m_localPosition; }

void Transform::SetPosition(Vector3 position) {
    SetLocalPosition(m_parent ? m_parent->InverseTransformPoint(position) : position);
}

Quaternion Transform::GetRotation() const {
    if (!m_parent) return m_localRotation;
    if (m_worldRotationDirty) {  // the same product as ever, kept until a pose up the chain changes
        m_worldRotation = m_parent->GetRotation() * m_localRotation;
        m_worldRotationDirty = false;
    }
    return m_worldRotation;
}

void Transform::SetRotation(Quaternion rotation) {
    SetLocalRotation(m_parent ? m_parent->GetRotation().Inverse() * rotation : rotation);
}

void Transform::SetPositionAndRotation(Vector3 position, Quaternion rotation) {
    SetPosition(position);
    SetRotation(rotation);
}

// Multiplies scales axis by axis up the chain and ignores rotation, so it is only approximate for
// a child rotated inside an unevenly scaled parent.
Vector3 Transform::GetLossyScale() const {
    return m_parent ? Vector3::Scale(m_parent->GetLossyScale(), m_localScale) : m_localScale;
}

void Transform::SetLocalPosition(Vector3 position) {
    m_localPosition = position;
    MarkDirty();
}

void Transform::SetLocalRotation(Quaternion rotation) {
    m_localRotation = rotation.Normalized();
    MarkDirty();
}

void Transform::SetLocalScale(Vector3 scale) {
    m_localScale = scale;
    MarkDirty();
}

void Transform::SetParent(Transform* parent, bool keepWorldPose) {
    if (parent == m_parent) return;
    if (parent && (parent == this || parent->IsChildOf(*this))) {
        spdlog::error("Cannot parent '{}' under '{}': it would contain itself", GetName(), parent->GetName());
        return;
    }
    // The world pose must be read before relinking, because these getters go through m_parent.
    const Vector3 position = GetPosition();
    const Quaternion rotation = GetRotation();
    const Vector3 scale = GetLossyScale();

    auto& oldList = SiblingList();
    oldList.erase(std::find(oldList.begin(), oldList.end(), this));
    GameObject& go = GetGameObject();
    m_parent = parent;
    if (parent && parent->GetGameObject().GetScene() != go.GetScene())
        go.SetSceneRecursive(parent->GetGameObject().GetScene());
    SiblingList().push_back(this);

    if (keepWorldPose) {
        if (parent) {
            m_localPosition = parent->InverseTransformPoint(position);
            m_localRotation = (parent->GetRotation().Inverse() * rotation).Normalized();
            const Vector3 parentScale = parent->GetLossyScale();
            // World scale 6 under parent scale 2 becomes local 3; an axis where the parent scale
            // is 0 becomes 0.
            m_localScale = {SafeDivide(scale.x, parentScale.x), SafeDivide(scale.y, parentScale.y),
                            SafeDivide(scale.z, parentScale.z)};
        } else {
            m_localPosition = position;
            m_localRotation = rotation;
            m_localScale = scale;
        }
    }
    // Needed even when the world pose is kept, as the caches were built through the old parent.
    // RefreshActive comes last, so hooks it triggers see the final links and pose.
    MarkDirty();
    go.RefreshActive();
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= ChildCount()) return nullptr;
    return m_children[static_cast<std::size_t>(index)];
}

// Takes one name per turn and steps to the first child so named, in sibling order. It does not
// backtrack: if two children are called "A" and only the second has a "B", "A/B" gives null. Empty
// segments are skipped, so "/A//B" equals "A/B" and an empty path gives this transform.
Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        const auto slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (name.empty()) continue;
        const Transform* next = nullptr;
        for (Transform* child : current->m_children)
            if (child->GetName() == name) {
                next = child;
                break;
            }
        if (!next) return nullptr;
        current = next;
    }
    return const_cast<Transform*>(current);
}

int Transform::GetSiblingIndex() const {
    auto& list = const_cast<Transform*>(this)->SiblingList();
    return static_cast<int>(std::find(list.begin(), list.end(), this) - list.begin());
}

void Transform::SetSiblingIndex(int index) {
    auto& list = SiblingList();
    list.erase(std::find(list.begin(), list.end(), this));
    // Clamped after the erase, so the index is the final position: moving A to 2 in [A, B, C, D]
    // gives [B, C, A, D], and a huge index means last.
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, this);
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->m_parent)
        if (t == &ancestor) return true;
    return false;
}

Transform& Transform::Root() {
    Transform* t = this;
    while (t->m_parent) t = t->m_parent;
    return *t;
}

void Transform::Rotate(Vector3 eulerDegrees, Space space) {
    // The turn goes on the right to act about the object's own axes, and on the left to act about
    // the world axes.
    const Quaternion turn = Quaternion::Euler(eulerDegrees);
    if (space == Space::Self)
        SetLocalRotation(m_localRotation * turn);
    else
        SetRotation(turn * GetRotation());
}

void Transform::Rotate(Vector3 axis, float degrees, Space space) {
    const Quaternion turn = Quaternion::AngleAxis(degrees, axis);
    if (space == Space::Self)
        SetLocalRotation(m_localRotation * turn);
    else
        SetRotation(turn * GetRotation());
}

void Transform::Translate(Vector3 offset, Space space) {
    // TransformDirection only rotates, so an offset of length 1 moves one world unit whatever the
    // scale.
    SetPosition(GetPosition() + (space == Space::Self ? TransformDirection(offset) : offset));
}

void Transform::LookAt(Vector3 worldPoint, Vector3 worldUp) {
    const Vector3 direction = worldPoint - GetPosition();
    // Closer than 1e-5 units there is no usable direction, so the rotation stays as it is.
    if (direction.SqrMagnitude() < 1e-10f) return;
    SetRotation(Quaternion::LookRotation(direction, worldUp));
}

Vector3 Transform::TransformPoint(Vector3 point) const { return LocalToWorldMatrix().MultiplyPoint3x4(point); }
Vector3 Transform::InverseTransformPoint(Vector3 point) const { return WorldToLocalMatrix().MultiplyPoint3x4(point); }
Vector3 Transform::TransformVector(Vector3 vector) const { return LocalToWorldMatrix().MultiplyVector(vector); }
Vector3 Transform::InverseTransformVector(Vector3 vector) const { return WorldToLocalMatrix().MultiplyVector(vector); }

void Transform::AdoptHierarchyOf(Transform& old) {
    m_localPosition = old.m_localPosition;
    m_localRotation = old.m_localRotation;
    m_localScale = old.m_localScale;
    m_parent = old.m_parent;
    // Overwriting the old entry in place keeps the sibling index; the children then need their
    // parent pointers redirected here.
    auto& list = old.SiblingList();
    *std::find(list.begin(), list.end(), &old) = this;
    m_children = std::move(old.m_children);
    for (Transform* child : m_children) child->m_parent = this;
    MarkDirty();
}

}  // namespace eng
