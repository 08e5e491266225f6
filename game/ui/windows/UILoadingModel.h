#pragma once
#include <cstdint>
#include <functional>

#include "game/ui/framework/UIBaseModel.h"

namespace Korvane {

/// State of the loading window "UILoading". The model is kept by the window manager, so the
/// menu procedure can watch `status` across the window's destruction: non-zero while a
/// covering or loading animation plays, 0 once it ended or the window was disabled.
///
/// Open arguments: [0] int32_t status (> 0: cover clip status - 1; < 0: preload clip
/// |status| - 1; 0: nothing plays), [1] optional std::function<void()> run when the animation
/// ends.
class UILoadingModel : public UIBaseModel {
public:
    /// Statuses the procedures open the window with.
    static constexpr int32_t StatusNone = 0;
    /// First cover clip (fade to opaque, hold); the window stays open.
    static constexpr int32_t StatusCover = 1;
    /// Second cover clip (opaque to clear); the window closes itself at its end.
    static constexpr int32_t StatusUncover = 2;
    /// First preload clip: the first-load splash.
    static constexpr int32_t StatusPreload = -1;

    using UIBaseModel::UIBaseModel;

    /// [Limit: 0..1] Loading progress a caller may set; the playing clip is kept at least this far.
    float value = 0.f;
    int32_t status = StatusNone;
    /// Runs after the animation ends; may be empty.
    std::function<void()> anim_end_act;

    /// Keeps itself with the window manager.
    void OnCreate() override;
    void OnEnabled(const UIArgs& args) override;
    void OnDisabled() override;
};

}  // namespace Korvane
