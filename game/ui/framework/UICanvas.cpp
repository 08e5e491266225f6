/*
 * Gives a window part its own canvas and raycaster, sorted relative to the view's block. The
 * relative order is stored, and SetOrder adds the view's base order to it, at creation and again
 * at each enabling.
 */
#include "game/ui/framework/UICanvas.h"

#include "game/ui/framework/UIBaseView.h"

namespace Korvane {

void UICanvas::OnCreate(const UIArgs& args) {
    UIBaseComponent::OnCreate({});
    const int32_t* order = UIArg<int32_t>(args, 0);
    if (eng::GameObject* go = GetGameObject()) {
        eng::Canvas* canvas = go->GetOrAddComponent<eng::Canvas>();
        canvas->overrideSorting = true;
        // Drawn through the layer's camera: sorted among the camera canvases, not the overlays.
        if (eng::Transform* parent = go->GetTransform().GetParent()) {
            if (eng::Canvas* outer = eng::Canvas::Find(*parent)) {
                // Rendering settings come from the root of the enclosing canvas, not from the
                // nearest one.
                const eng::Canvas& root = outer->SortingRoot();
                canvas->renderMode = root.renderMode;
                canvas->worldCamera = root.worldCamera;
                canvas->planeDistance = root.planeDistance;
            }
        }
        canvas->sortingLayerName = SortingLayer;
        m_nativeCanvas = canvas;
        m_nativeRaycaster = go->GetOrAddComponent<eng::GraphicRaycaster>();
    }
    SetOrder(order ? *order : 0);
}

void UICanvas::OnEnabled() {
    UIBaseComponent::OnEnabled();
    // The view may hold a different block now: relative order 5 gives 105 at base 100, and 205 at
    // base 200.
    SetOrder(m_relativeOrder);
}

void UICanvas::SetOrder(int32_t relative_order) {
    m_relativeOrder = relative_order;
    eng::Canvas* canvas = m_nativeCanvas.Get();
    if (!canvas) return;
    const int32_t base = GetView() ? GetView()->base_order : 0;
    // An unchanged order is not written, which avoids marking the canvas dirty.
    if (canvas->sortingOrder != relative_order + base) {
        canvas->sortingOrder = relative_order + base;
        canvas->SetDirty();
    }
}

void UICanvas::OnDestroyed() {
    m_nativeCanvas.Reset();
    m_nativeRaycaster.Reset();
    UIBaseComponent::OnDestroyed();
}

}  // namespace Korvane
