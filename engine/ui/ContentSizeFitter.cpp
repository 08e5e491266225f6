/*
 * Resizes an object's rect to the preferred size of its content, one axis at a time. Enabling or
 * disabling the fitter only marks the canvas dirty; the size itself changes when Fit runs.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflector.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace eng {

void ContentSizeFitter::Reflect(Reflector& r) {
    r.EnumField("horizontalFit", &ContentSizeFitter::horizontalFit,
                {{"Unconstrained", FitMode::Unconstrained}, {"MinSize", FitMode::MinSize}, {"PreferredSize", FitMode::PreferredSize}})
        .EnumField("verticalFit", &ContentSizeFitter::verticalFit,
                   {{"Unconstrained", FitMode::Unconstrained}, {"MinSize", FitMode::MinSize}, {"PreferredSize", FitMode::PreferredSize}});
}

void ContentSizeFitter::MarkDirty() {
    if (Canvas* canvas = Canvas::Find(GetTransform())) canvas->SetDirty();
}

void ContentSizeFitter::Fit() {
    auto* rt = dynamic_cast<RectTransform*>(&GetTransform());
    // A plain Transform has no rect to size, and with both axes unconstrained there is no need to
    // measure.
    if (!rt || (horizontalFit == FitMode::Unconstrained && verticalFit == FitMode::Unconstrained)) return;
    // The current size is the fallback, so without an enabled group or graphic a fitted axis is
    // set to the size it already has.
    Vector2 preferred = rt->GetRect().Size();
    // An enabled layout group wins over a graphic; a disabled one lets the graphic decide.
    if (auto* group = GetGameObject().GetComponent<LayoutGroup>(); group && group->IsEnabled())
        preferred = group->GetPreferredSize();
    else if (auto* graphic = GetGameObject().GetComponent<Graphic>(); graphic && graphic->IsEnabled())
        preferred = graphic->GetPreferredSize();
    if (horizontalFit != FitMode::Unconstrained) rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, preferred.x);
    if (verticalFit != FitMode::Unconstrained) rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, preferred.y);
}

}  // namespace eng
