#pragma once
#include <limits>

#include "engine/core/Rect.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector2.h"

namespace eng {

class Reflector;

/// A Transform that lays a rectangle out inside its parent's rectangle (UI nodes). Adding it to
/// an object replaces the object's Transform.
///
/// With P the parent rectangle (zero-sized when the parent is not a RectTransform) and all
/// products component-wise:
///   size          = P.size · (anchorMax − anchorMin) + sizeDelta
///   rect          = (−pivot · size, size)                 (local space, origin at the pivot)
///   localPosition = P.min + P.size · lerp(anchorMin, anchorMax, pivot) + anchoredPosition
///   offsetMin     = anchoredPosition − sizeDelta · pivot
///   offsetMax     = anchoredPosition + sizeDelta · (1 − pivot)
/// Every setter re-lays this node and its subtree out at once, so reads are always current.
/// Setting the local position directly (or re-parenting with the world pose kept) moves the
/// anchored position to match.
class RectTransform : public Transform {
public:
    enum class Axis { Horizontal = 0, Vertical = 1 };

    static void Reflect(Reflector& r);

    Vector2 GetAnchorMin() const { return m_anchorMin; }
    void SetAnchorMin(Vector2 v);
    Vector2 GetAnchorMax() const { return m_anchorMax; }
    void SetAnchorMax(Vector2 v);
    Vector2 GetPivot() const { return m_pivot; }
    void SetPivot(Vector2 v);
    /// [Units: canvas units] Size beyond the anchors' span.
    Vector2 GetSizeDelta() const { return m_sizeDelta; }
    void SetSizeDelta(Vector2 v);
    /// [Units: canvas units] Pivot position relative to the anchor reference point.
    Vector2 GetAnchoredPosition() const { return m_anchoredPosition; }
    void SetAnchoredPosition(Vector2 v);
    /// Sets anchors, pivot, size and position in one re-layout.
    void Set(Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot, Vector2 sizeDelta, Vector2 anchoredPosition);

    Vector2 GetOffsetMin() const;
    void SetOffsetMin(Vector2 v);
    Vector2 GetOffsetMax() const;
    void SetOffsetMax(Vector2 v);
    /// Makes the rectangle `size` long on `axis` with the anchors it has.
    void SetSizeWithCurrentAnchors(Axis axis, float size);

    /// The rectangle in local space (relative to the pivot).
    Rect GetRect() const { return m_rect; }
    /// Corners in local space: bottom-left, top-left, top-right, bottom-right (z = 0).
    void GetLocalCorners(Vector3 out[4]) const;
    /// The same corners in world space.
    void GetWorldCorners(Vector3 out[4]) const;

    /// Parent as a RectTransform, or null.
    RectTransform* GetParentRect() const;

    /// Re-derives the rectangle and position from the parent (after the parent changed in a way
    /// this node cannot see, which setters never need).
    void Relayout();

protected:
    void OnPoseChanged() override;

private:
    Vector2 AnchorReference() const;
    Rect ParentRectangle() const;
    void ComputeRect();
    void Apply();  // rectangle, own position, then the children
    void MarkCanvasDirty();

    Vector2 m_anchorMin{0.5f, 0.5f};
    Vector2 m_anchorMax{0.5f, 0.5f};
    Vector2 m_pivot{0.5f, 0.5f};
    Vector2 m_sizeDelta{100.f, 100.f};
    Vector2 m_anchoredPosition;
    Rect m_rect{-50.f, -50.f, 100.f, 100.f};
    // The x, y last written to the local position; a different value means someone moved it.
    Vector2 m_applied{std::numeric_limits<float>::quiet_NaN(), 0.f};
    const Transform* m_lastParent = nullptr;
    bool m_applying = false;
};

}  // namespace eng
