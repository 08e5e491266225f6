/*
 * Builds the canvas, scaler and raycaster of one layer and hands out blocks of sorting orders to
 * its windows. OnCreate needs the layer definition, whose base order starts the first block.
 * PopWindowOder takes the block above the highest one in use and PushWindowOrder returns a block
 * by its start; after either change Refresh sets top_window_order to the next start to be handed
 * out.
 */
#include "game/ui/framework/UILayer.h"

#include <algorithm>

#include "engine/core/Camera.h"
#include "game/runtime/Logger.h"
#include "game/ui/framework/UICanvas.h"
#include "game/ui/framework/UIManager.h"

namespace Korvane {

void UILayer::OnCreate(const UIArgs& args) {
    UIBaseComponent::OnCreate({});
    const UILayers::Layer* const* definition = UIArg<const UILayers::Layer*>(args, 0);
    m_layer = definition ? *definition : nullptr;
    if (!m_layer) {
        Logger::LogError("UILayer.OnCreate : {0} was created without its layer definition", GetName());
        return;
    }
    min_window_order = top_window_order = m_layer->OrderInLayer;
    eng::GameObject* go = GetGameObject();
    if (!go) return;
    go->SetLayer(RenderLayer);

    eng::Canvas* canvas = go->GetComponentInChildren<eng::Canvas>(true);
    if (canvas) {
        // The canvas may sit on a child, so the wrapper moves to that object and the scaler and
        // raycaster are added beside the canvas.
        go = &canvas->GetGameObject();
        SetGameObject(go);
        SetTransform(&go->GetTransform());
    } else {
        // A canvas lays out a rectangle: the layer object becomes a RectTransform first.
        if (!dynamic_cast<eng::RectTransform*>(&go->GetTransform())) {
            go->AddComponent<eng::RectTransform>();
            SetTransform(&go->GetTransform());
        }
        canvas = go->AddComponent<eng::Canvas>();
    }
    const UIManager& manager = UIManager::Instance();
    canvas->renderMode = eng::CanvasRenderMode::ScreenSpaceCamera;
    canvas->worldCamera = manager.GetUICamera();
    canvas->planeDistance = static_cast<float>(m_layer->PlaneDistance);
    canvas->sortingLayerName = UICanvas::SortingLayer;
    canvas->sortingOrder = m_layer->OrderInLayer;
    canvas->SetDirty();
    native_canvas = canvas;

    eng::CanvasScaler* scaler = go->GetOrAddComponent<eng::CanvasScaler>();
    scaler->uiScaleMode = eng::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->screenMatchMode = eng::CanvasScaler::ScreenMatchMode::MatchWidthOrHeight;
    scaler->referenceResolution = manager.Resolution;
    native_canvas_scaler = scaler;
    native_raycaster = go->GetOrAddComponent<eng::GraphicRaycaster>();
}

int32_t UILayer::PopWindowOder() {
    // The last entry is the highest because blocks are appended in ascending order. On the normal
    // layer the first block starts at 2000 and the second at 2000 + MaxOderPerWindow; if the first
    // is returned while the second is in use, the gap is not filled.
    const int32_t order = m_inUse.empty() ? min_window_order : m_inUse.back() + UIManager::MaxOderPerWindow;
    m_inUse.push_back(order);
    Refresh();
    return order;
}

void UILayer::PushWindowOrder(int32_t order) {
    auto it = std::find(m_inUse.rbegin(), m_inUse.rend(), order);
    if (it == m_inUse.rend()) {
        Logger::LogError("UILayer.PushWindowOrder : {0} has no block at {1}", GetName(), order);
        return;
    }
    // A reverse iterator's base lies one past its element, so stepping once first gives the
    // element itself.
    m_inUse.erase(std::next(it).base());
    Refresh();
}

void UILayer::Refresh() {
    top_window_order = m_inUse.empty() ? min_window_order : m_inUse.back() + UIManager::MaxOderPerWindow;
}

}  // namespace Korvane
