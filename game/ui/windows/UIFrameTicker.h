#pragma once
#include <functional>

#include "game/ui/framework/UIBaseComponent.h"

namespace Korvane {

/// A part-less component that runs `tick` every frame while its window is enabled: the way a
/// view (whose base has no per-frame hook) follows state it cannot be told about.
class UIFrameTicker : public UIBaseComponent {
public:
    UIFrameTicker(IHolder* holder, UILocator var_arg) : UIBaseComponent(holder, std::move(var_arg), FrameTickHook) {}

    std::function<void()> tick;

protected:
    void FrameTick() override {
        if (tick) tick();
    }
    void OnDestroyed() override {
        tick = nullptr;
        UIBaseComponent::OnDestroyed();
    }
};

}  // namespace Korvane
