#pragma once
#include <cstdint>

#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "game/ui/framework/UIBaseComponent.h"

namespace Korvane {

/// A canvas of its own inside a window (the view's root canvas, or a part drawn above its
/// siblings): it sorts on its own on the "UI" sorting layer at its view's base order plus a
/// relative order, and follows the view's block each time it is enabled. Creation argument:
/// the relative order (int32, default 0).
class UICanvas : public UIBaseComponent {
public:
    static constexpr const char* SortingLayer = "UI";

    UICanvas(IHolder* holder, UILocator var_arg) : UIBaseComponent(holder, std::move(var_arg)) {}

    void OnCreate(const UIArgs& args) override;
    void OnEnabled() override;
    /// Sorting order = `relative_order` + the view's base order.
    void SetOrder(int32_t relative_order);
    int32_t GetOrder() const { return m_relativeOrder; }

    eng::Canvas* NativeCanvas() const { return m_nativeCanvas.Get(); }
    eng::GraphicRaycaster* NativeRaycaster() const { return m_nativeRaycaster.Get(); }

protected:
    void OnDestroyed() override;

private:
    eng::Ref<eng::Canvas> m_nativeCanvas;
    eng::Ref<eng::GraphicRaycaster> m_nativeRaycaster;
    int32_t m_relativeOrder = 0;
};

}  // namespace Korvane
