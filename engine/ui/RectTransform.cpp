/*
 * Turns anchors, pivot, size delta and anchored position into a rectangle and a local position,
 * and keeps them in step both ways. Setters store a value and call Apply, which computes this node
 * and then its RectTransform children, in that order because a child reads its parent's m_rect. A
 * position written from elsewhere is handled in OnPoseChanged, which works the anchored position
 * back from it. m_applied and m_lastParent record the last result, to tell such moves from
 * re-parenting.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflector.h"
#include "engine/ui/CachedCast.h"
#include "engine/ui/Canvas.h"

namespace eng {

void RectTransform::Reflect(Reflector& r) {
    r.Property("anchorMin", &RectTransform::GetAnchorMin, &RectTransform::SetAnchorMin)
        .Property("anchorMax", &RectTransform::GetAnchorMax, &RectTransform::SetAnchorMax)
        .Property("pivot", &RectTransform::GetPivot, &RectTransform::SetPivot)
        .Property("sizeDelta", &RectTransform::GetSizeDelta, &RectTransform::SetSizeDelta)
        .Property("anchoredPosition", &RectTransform::GetAnchoredPosition, &RectTransform::SetAnchoredPosition);
}

RectTransform* RectTransform::GetParentRect() const { return CachedCast<RectTransform>(GetParent()); }

Rect RectTransform::ParentRectangle() const {
    const RectTransform* parent = GetParentRect();
    return parent ? parent->m_rect : Rect{};
}

// The result is in the parent's local space, whose origin is the parent's pivot: a parent 200 wide
// with pivot 0.5 starts at x = -100, so both anchors at 0.25 give -100 + 50 = -50.
Vector2 RectTransform::AnchorReference() const {
    const Rect p = ParentRectangle();
    const Vector2 at = m_anchorMin + Vector2::Scale(m_anchorMax - m_anchorMin, m_pivot);
    return p.Position() + Vector2::Scale(p.Size(), at);
}

// The rectangle is relative to this node's own pivot. Parent width 200, anchors 0.25 to 0.75 and
// size delta 20 give 100 + 20 = 120, starting at x = -60 with pivot 0.5.
void RectTransform::ComputeRect() {
    const Vector2 size = Vector2::Scale(ParentRectangle().Size(), m_anchorMax - m_anchorMin) + m_sizeDelta;
    m_rect = {-m_pivot.x * size.x, -m_pivot.y * size.y, size.x, size.y};
}

void RectTransform::Apply() {
    ComputeRect();
    const Vector2 target = AnchorReference() + m_anchoredPosition;
    const Vector3 local = GetLocalPosition();
    m_lastParent = GetParent();
    if (local.x != target.x || local.y != target.y) {
        // While this is set OnPoseChanged returns at once, so the layout's own write is not taken
        // for an outside move.
        m_applying = true;
        SetLocalPosition({target.x, target.y, local.z});
        m_applying = false;
    }
    m_applied = target;
    MarkCanvasDirty();
    for (int i = 0, n = ChildCount(); i < n; ++i)
        if (auto* child = CachedCast<RectTransform>(GetChild(i))) child->Apply();
}

void RectTransform::Relayout() { Apply(); }

void RectTransform::OnPoseChanged() {
    if (m_applying) return;
    // Marked ahead of the early return, so a pose change that leaves x, y and the parent alone
    // still reaches the canvas.
    MarkCanvasDirty();
    const Vector3 local = GetLocalPosition();
    const bool moved = !(local.x == m_applied.x && local.y == m_applied.y);
    const bool reparented = GetParent() != m_lastParent;
    if (!moved && !reparented) return;
    if (moved) {
        // Someone set the position (or re-parenting kept the world pose): follow it.
        m_lastParent = GetParent();
        ComputeRect();
        m_anchoredPosition = Vector2{local.x, local.y} - AnchorReference();
        m_applied = {local.x, local.y};
        for (int i = 0, n = ChildCount(); i < n; ++i)
            if (auto* child = CachedCast<RectTransform>(GetChild(i))) child->Apply();
    } else {
        // Same x and y under a new parent: the anchored position is kept and the pose recomputed
        // against the new parent's rectangle.
        Apply();
    }
}

void RectTransform::MarkCanvasDirty() {
    if (Canvas* canvas = Canvas::Find(*this)) canvas->SetDirty();
}

void RectTransform::SetAnchorMin(Vector2 v) {
    if (v == m_anchorMin) return;
    m_anchorMin = v;
    Apply();
}
void RectTransform::SetAnchorMax(Vector2 v) {
    if (v == m_anchorMax) return;
    m_anchorMax = v;
    Apply();
}
void RectTransform::SetPivot(Vector2 v) {
    if (v == m_pivot) return;
    m_pivot = v;
    Apply();
}
void RectTransform::SetSizeDelta(Vector2 v) {
    if (v == m_sizeDelta) return;
    m_sizeDelta = v;
    Apply();
}
void RectTransform::SetAnchoredPosition(Vector2 v) {
    // An equal value is skipped only if the node already stands where it leads; the reference
    // point may have moved since the last Apply.
    if (v == m_anchoredPosition && m_applied == AnchorReference() + v) return;
    m_anchoredPosition = v;
    Apply();
}

void RectTransform::Set(Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot, Vector2 sizeDelta, Vector2 anchoredPosition) {
    m_anchorMin = anchorMin;
    m_anchorMax = anchorMax;
    m_pivot = pivot;
    m_sizeDelta = sizeDelta;
    m_anchoredPosition = anchoredPosition;
    Apply();
}

Vector2 RectTransform::GetOffsetMin() const { return m_anchoredPosition - Vector2::Scale(m_sizeDelta, m_pivot); }
Vector2 RectTransform::GetOffsetMax() const {
    return m_anchoredPosition + Vector2::Scale(m_sizeDelta, Vector2::One() - m_pivot);
}

// Moves the min edges and leaves the max ones. Size delta 100, pivot 0.5 and anchored 0 have
// offsets -50 and 50; a new min of -30 gives size delta 80 and anchored 10, so the max is still
// 50.
void RectTransform::SetOffsetMin(Vector2 v) {
    const Vector2 shift = v - GetOffsetMin();
    m_sizeDelta -= shift;
    m_anchoredPosition += Vector2::Scale(shift, Vector2::One() - m_pivot);
    Apply();
}

void RectTransform::SetOffsetMax(Vector2 v) {
    const Vector2 shift = v - GetOffsetMax();
    m_sizeDelta += shift;
    m_anchoredPosition += Vector2::Scale(shift, m_pivot);
    Apply();
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    const int a = static_cast<int>(axis);
    const Rect p = ParentRectangle();
    Vector2 delta = m_sizeDelta;
    // Solves ComputeRect for the size delta: 120 wanted with 100 coming from the anchors leaves
    // 20. It turns negative when the anchors alone span more than `size`.
    if (a == 0)
        delta.x = size - p.width * (m_anchorMax.x - m_anchorMin.x);
    else
        delta.y = size - p.height * (m_anchorMax.y - m_anchorMin.y);
    SetSizeDelta(delta);
}

// The corners run clockwise from bottom-left, with y up.
void RectTransform::GetLocalCorners(Vector3 out[4]) const {
    const Rect r = m_rect;
    out[0] = {r.XMin(), r.YMin(), 0.f};
    out[1] = {r.XMin(), r.YMax(), 0.f};
    out[2] = {r.XMax(), r.YMax(), 0.f};
    out[3] = {r.XMax(), r.YMin(), 0.f};
}

void RectTransform::GetWorldCorners(Vector3 out[4]) const {
    GetLocalCorners(out);
    for (int i = 0; i < 4; ++i) out[i] = TransformPoint(out[i]);
}

}  // namespace eng
