/*
 * Gives layout groups their common tools: a filtered child list and a writer that sets one axis of
 * a child's rectangle at a time. Switching a group on or off places nothing by itself; it marks
 * the canvas dirty, when one is found.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflector.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace eng {

void RectOffset::Reflect(StructReflector& r) {
    r.Field("left", &RectOffset::left).Field("right", &RectOffset::right).Field("top", &RectOffset::top).Field("bottom", &RectOffset::bottom);
}

void LayoutGroup::Reflect(Reflector& r) {
    r.Field("padding", &LayoutGroup::padding).EnumField("childAlignment", &LayoutGroup::childAlignment, {KORVANE_RECT_ALIGNMENT_NAMES});
}

RectTransform& LayoutGroup::Self() const { return static_cast<RectTransform&>(GetTransform()); }

// The next call on the same group clears and refills the buffer behind the returned reference.
const std::vector<RectTransform*>& LayoutGroup::Children() const {
    m_children.clear();
    const Transform& t = GetTransform();
    for (int i = 0, n = t.ChildCount(); i < n; ++i) {
        Transform* child = t.GetChild(i);
        if (!child->GetGameObject().ActiveSelf()) continue;
        if (auto* rt = dynamic_cast<RectTransform*>(child)) m_children.push_back(rt);
    }
    return m_children;
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float position, float size) {
    Vector2 anchorMin = child.GetAnchorMin(), anchorMax = child.GetAnchorMax();
    Vector2 sizeDelta = child.GetSizeDelta(), anchored = child.GetAnchoredPosition();
    const Vector2 pivot = child.GetPivot();
    if (axis == 0) {
        anchorMin.x = anchorMax.x = 0.f;
        sizeDelta.x = size;
        anchored.x = position + size * pivot.x;
    } else {
        anchorMin.y = anchorMax.y = 1.f;
        sizeDelta.y = size;
        // Anchored y grows upward while `position` grows down from the top, hence the minus signs:
        // position 10, size 40 and pivot.y 0.5 give -30.
        anchored.y = -position - size * (1.f - pivot.y);
    }
    // Set has no equality check and re-applies the subtree, so an unchanged child is skipped here.
    if (anchorMin == child.GetAnchorMin() && anchorMax == child.GetAnchorMax() && sizeDelta == child.GetSizeDelta() &&
        anchored == child.GetAnchoredPosition())
        return;
    child.Set(anchorMin, anchorMax, pivot, sizeDelta, anchored);
}

void LayoutGroup::MarkDirty() {
    if (Canvas* canvas = Canvas::Find(GetTransform())) canvas->SetDirty();
}

}  // namespace eng
