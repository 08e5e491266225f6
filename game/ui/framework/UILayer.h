#pragma once
#include <cstdint>
#include <vector>

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "game/ui/framework/UIBaseComponent.h"
#include "game/ui/framework/UILayers.h"

namespace Korvane {

/// One window layer: a canvas under "UIRoot" drawn by the UI camera at the layer's plane
/// distance, scaled from the reference resolution, with a raycaster. It hands out blocks of
/// `UIManager::MaxOderPerWindow` sorting orders to the views shown on it: a new block lies
/// above every block in use, so the window shown last is drawn on top, and a block given back
/// is free again (the next window shown after the top one closed takes its place).
/// Creation argument: the `const UILayers::Layer*` definition.
class UILayer : public UIBaseComponent {
public:
    /// The engine render layer of UI objects.
    static constexpr int RenderLayer = 5;

    UILayer(IHolder* holder, UILocator var_arg) : UIBaseComponent(holder, std::move(var_arg)) {}

    void OnCreate(const UIArgs& args) override;

    /// Hands out the first order of a free block above the blocks in use.
    int32_t PopWindowOder();
    /// Gives the block starting at `order` back.
    void PushWindowOrder(int32_t order);

    const UILayers::Layer* Definition() const { return m_layer; }
    int32_t TopWindowOrder() const { return top_window_order; }
    int32_t MinWindowOrder() const { return min_window_order; }
    eng::Canvas* NativeCanvas() const { return native_canvas.Get(); }
    eng::CanvasScaler* NativeCanvasScaler() const { return native_canvas_scaler.Get(); }
    eng::GraphicRaycaster* NativeRaycaster() const { return native_raycaster.Get(); }

private:
    void Refresh();

    const UILayers::Layer* m_layer = nullptr;
    eng::Ref<eng::Canvas> native_canvas;
    eng::Ref<eng::GraphicRaycaster> native_raycaster;
    eng::Ref<eng::CanvasScaler> native_canvas_scaler;
    int32_t top_window_order = 0;
    int32_t min_window_order = 0;
    std::vector<int32_t> m_inUse;  // block starts handed out, ascending
};

}  // namespace Korvane
