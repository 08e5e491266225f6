/*
 * Lays children out in a row or column with one algorithm, written for a main and a cross axis
 * that m_axis selects. Placing and measuring both take child sizes from ChildSize, which on a
 * controlled axis asks the child's own group or graphic, so nested groups are measured
 * recursively. ApplyLayout then turns free space into larger slots or an alignment shift.
 */
#include "engine/ui/LinearLayoutGroup.h"

#include "engine/core/GameObject.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace eng {

void LinearLayoutGroup::Reflect(Reflector& r) {
    r.Base<LayoutGroup>()
        .Field("spacing", &LinearLayoutGroup::spacing)
        .Field("childControlWidth", &LinearLayoutGroup::childControlWidth)
        .Field("childControlHeight", &LinearLayoutGroup::childControlHeight)
        .Field("childForceExpandWidth", &LinearLayoutGroup::childForceExpandWidth)
        .Field("childForceExpandHeight", &LinearLayoutGroup::childForceExpandHeight)
        .Field("reverseArrangement", &LinearLayoutGroup::reverseArrangement);
}
void HorizontalLayoutGroup::Reflect(Reflector& r) { r.Base<LinearLayoutGroup>(); }
void VerticalLayoutGroup::Reflect(Reflector& r) { r.Base<LinearLayoutGroup>(); }

namespace {
float Axis(Vector2 v, int axis) { return axis == 0 ? v.x : v.y; }

// Preferred size of a node: its layout group's, else its graphic's, else its rectangle.
Vector2 Preferred(RectTransform& node) {
    GameObject& go = node.GetGameObject();
    // The group is asked before the graphic, so a panel with a background image is measured by its
    // contents. A disabled component is passed over.
    if (auto* group = go.GetComponent<LayoutGroup>(); group && group->IsEnabled()) return group->GetPreferredSize();
    if (auto* graphic = go.GetComponent<Graphic>(); graphic && graphic->IsEnabled()) return graphic->GetPreferredSize();
    return node.GetRect().Size();
}
}  // namespace

// Without control this is the child's current rectangle size. SetChildAlongAxis writes it back as
// a fixed size, so a child stretched by its anchors keeps the size it had.
float LinearLayoutGroup::ChildSize(RectTransform& child, int axis) const {
    const bool control = axis == 0 ? childControlWidth : childControlHeight;
    return Axis(control ? Preferred(child) : child.GetRect().Size(), axis);
}

void LinearLayoutGroup::ApplyLayout() {
    const auto& children = Children();
    const int n = static_cast<int>(children.size());
    if (n == 0) return;
    const int main = m_axis, cross = 1 - m_axis;
    const Rect rect = Self().GetRect();
    const float padStartMain = static_cast<float>(main == 0 ? padding.left : padding.top);
    const float padStartCross = static_cast<float>(cross == 0 ? padding.left : padding.top);
    const float availableMain = Axis(rect.Size(), main) - static_cast<float>(main == 0 ? padding.Horizontal() : padding.Vertical());
    const float availableCross = Axis(rect.Size(), cross) - static_cast<float>(cross == 0 ? padding.Horizontal() : padding.Vertical());
    const bool controlMain = main == 0 ? childControlWidth : childControlHeight;
    const bool controlCross = cross == 0 ? childControlWidth : childControlHeight;
    const bool expandMain = main == 0 ? childForceExpandWidth : childForceExpandHeight;
    const bool expandCross = cross == 0 ? childForceExpandWidth : childForceExpandHeight;
    const float alignMain = main == 0 ? AnchorFractionX(childAlignment) : AnchorFractionFromTop(childAlignment);
    const float alignCross = cross == 0 ? AnchorFractionX(childAlignment) : AnchorFractionFromTop(childAlignment);

    float total = spacing * static_cast<float>(n - 1);
    for (RectTransform* c : children) total += ChildSize(*c, main);
    const float surplus = availableMain - total;
    // Only a positive surplus is shared. Width 100, three children of 20 and spacing 5 leave 100 -
    // 70 = 30: each slot grows by 10 or, without expansion, a centred run starts 15 in. An
    // overfull run has a negative surplus, so centring lets it stick out equally at both ends.
    const float share = expandMain && surplus > 0.f ? surplus / static_cast<float>(n) : 0.f;
    float position = padStartMain + (share > 0.f ? 0.f : surplus * alignMain);

    for (int k = 0; k < n; ++k) {
        // Reversal changes which child fills each slot; the slots still run from the start of the
        // axis.
        RectTransform& child = *children[static_cast<std::size_t>(reverseArrangement ? n - 1 - k : k)];
        float size = ChildSize(child, main);
        float slot = size + share;
        float offset = 0.f;
        // A controlled child grows to fill its slot; otherwise it is aligned inside, so size 20 in
        // a slot of 30 shifts by 5 when centred.
        if (controlMain)
            size = slot;
        else
            offset = (slot - size) * alignMain;
        SetChildAlongAxis(child, main, position + offset, size);
        position += slot + spacing;

        float crossSize = ChildSize(child, cross);
        // Filling the cross axis makes availableCross - crossSize zero, so alignment has no effect
        // then.
        if (controlCross && expandCross) crossSize = availableCross;
        SetChildAlongAxis(child, cross, padStartCross + (availableCross - crossSize) * alignCross, crossSize);
    }
}

Vector2 LinearLayoutGroup::GetPreferredSize() const {
    const auto& children = Children();
    // The empty case is split off because size() - 1 is unsigned and would wrap round; an empty
    // group measures as its padding alone.
    float along = children.empty() ? 0.f : spacing * static_cast<float>(children.size() - 1);
    float across = 0.f;
    for (RectTransform* c : children) {
        along += ChildSize(*c, m_axis);
        across = math::Max(across, ChildSize(*c, 1 - m_axis));
    }
    const Vector2 pad{static_cast<float>(padding.Horizontal()), static_cast<float>(padding.Vertical())};
    return m_axis == 0 ? Vector2{along + pad.x, across + pad.y} : Vector2{across + pad.x, along + pad.y};
}

}  // namespace eng
