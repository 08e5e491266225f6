#pragma once
#include "engine/ui/LayoutGroup.h"

namespace eng {

/// Places children one after another along one axis with `spacing` (left to right, or top to
/// bottom; reversed with `reverseArrangement`). A child keeps its own size unless the group
/// controls that axis, in which case it takes its preferred size; `childForceExpand*` then
/// shares the free space out (or, for sizes the group does not control, spreads the children
/// over it). The run, and each child across the axis, is aligned by `childAlignment`.
class LinearLayoutGroup : public LayoutGroup {
public:
    static void Reflect(Reflector& r);

    float spacing = 0.f;
    bool childControlWidth = false;
    bool childControlHeight = false;
    bool childForceExpandWidth = false;
    bool childForceExpandHeight = false;
    bool reverseArrangement = false;

    void ApplyLayout() override;
    Vector2 GetPreferredSize() const override;

protected:
    explicit LinearLayoutGroup(int mainAxis) : m_axis(mainAxis) {}

private:
    float ChildSize(RectTransform& child, int axis) const;
    int m_axis;
};

}  // namespace eng
