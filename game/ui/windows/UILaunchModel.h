#pragma once
#include <cstdint>

#include "game/ui/framework/UIBaseModel.h"

namespace Korvane {

/// State of the launch window "UILaunch", shown before the first stage of a chapter starts.
/// The window manager keeps the model across the window's destruction.
class UILaunchModel : public UIBaseModel {
public:
    using UIBaseModel::UIBaseModel;

    /// Serial id of a launch sound; nothing in the window uses it.
    int32_t soundSeriedID = 0;

    /// Keeps itself with the window manager.
    void OnCreate() override;
};

}  // namespace Korvane
