#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "game/ui/framework/UIBaseCtrl.h"
#include "game/ui/framework/UIBaseModel.h"
#include "game/ui/framework/UIBaseView.h"

namespace Korvane {

class UILayer;

/// The window manager's record of one created window. States: created (not active, no scene
/// object) → loading (active, `IsLoading`) → open (active, scene object on) ⇄ closed (not
/// active, scene object off) → destroyed (record gone, scene object back in the pool).
struct UIWindow {
    std::string Name;
    UILayer* Layer = nullptr;
    /// Shared with the manager's kept models when the model is kept.
    std::shared_ptr<UIBaseModel> Model;
    std::unique_ptr<UIBaseCtrl> Ctrl;
    std::unique_ptr<UIBaseView> View;
    /// Open (set before the view has finished loading).
    bool Active = false;
    std::string TemplatePath;
    /// The template load is in flight.
    bool IsLoading = false;
    /// Names this record among every record made (a load answered for an older one is ignored).
    uint64_t Serial = 0;
};

}  // namespace Korvane
