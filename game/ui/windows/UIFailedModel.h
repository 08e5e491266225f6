#pragma once
#include "game/ui/framework/UIBaseModel.h"

namespace Korvane {

/// Model of the failure window "UIFailed"; the window keeps no state of its own beyond its view.
class UIFailedModel : public UIBaseModel {
public:
    using UIBaseModel::UIBaseModel;
};

}  // namespace Korvane
