#pragma once
#include <cstdint>

#include "game/ui/framework/UIBaseContainer.h"

namespace Korvane {

class UIToggleButton;
class UIWrapGroup;

/// One item object of a list (a child of the list's content node). The list tells it which
/// data index it shows; subclasses fill their widgets in the hooks.
class UIWrapComponent : public UIBaseContainer {
public:
    UIWrapComponent(IHolder* holder, UILocator var_arg) : UIBaseContainer(holder, std::move(var_arg)) {}

    /// The item was made.
    virtual void OnWrap() {}
    /// The item now shows `real_index` (`check`: it is the checked entry).
    virtual void OnRefresh(int32_t /*real_index*/, bool /*check*/) {}
    /// The item's toggle button changed.
    virtual void OnClick(UIToggleButton* /*toggle_btn*/, int32_t /*real_index*/, bool /*check*/) {}

    /// The list holding the item.
    UIWrapGroup* GetWrapGroup() const;
};

}  // namespace Korvane
