/*
 * Finds the graphic under a screen point by walking the root canvas's hit list from the last entry
 * to the first. Flags and the clip rectangle are tested in screen space before the point is
 * converted to the graphic's local space for the finer tests.
 */
#include "engine/ui/GraphicRaycaster.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflector.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace eng {

void GraphicRaycaster::Reflect(Reflector&) {}

Canvas* GraphicRaycaster::GetCanvas() const { return GetGameObject().GetComponent<Canvas>(); }

Graphic* GraphicRaycaster::Raycast(Vector2 screenPoint) const {
    Canvas* canvas = GetCanvas();
    if (!canvas || !canvas->IsActiveAndEnabled()) return nullptr;
    Canvas& root = canvas->SortingRoot();
    CameraView view;
    const bool camera = root.GetCameraView(view);
    const auto& hits = root.HitList();
    // The decrement sits in the test so the unsigned index cannot wrap: three entries give 2, 1,
    // 0, and an empty list gives none.
    for (std::size_t i = hits.size(); i-- > 0;) {
        const Canvas::HitEntry& e = hits[i];
        Graphic* g = e.graphic;
        if (!e.blocks || !g->raycastTarget || !g->IsLive()) continue;
        if (e.clipped && !(screenPoint.x >= e.clip.XMin() && screenPoint.x <= e.clip.XMax() &&
                           screenPoint.y >= e.clip.YMin() && screenPoint.y <= e.clip.YMax()))
            continue;
        Vector2 local;
        const RectTransform& rt = g->GetRectTransform();
        // Without a camera view the conversion gets null. A point that cannot be converted counts
        // as a miss.
        if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(rt, screenPoint, camera ? &view : nullptr, local))
            continue;
        const Rect r = rt.GetRect();
        if (local.x < r.XMin() || local.x > r.XMax() || local.y < r.YMin() || local.y > r.YMax()) continue;
        // A graphic that rejects the point lets the search go on to those drawn beneath it.
        if (g->HitLocal(local)) return g;
    }
    return nullptr;
}

}  // namespace eng
