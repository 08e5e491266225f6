#pragma once
#include <functional>

#include "game/ui/framework/UIButton.h"

namespace Korvane {

/// A button with a checked state of its own making: checked means not interactable (the
/// checked look). The check callable is called by `SetCheck`, never by an engine event.
class UIToggleButton : public UIButton {
public:
    UIToggleButton(IHolder* holder, UILocator var_arg) : UIButton(holder, std::move(var_arg)) {}

    /// Interactable exactly when `check` is false; then the check callable gets `check`.
    void SetCheck(bool check);
    bool IsChecked() const { return m_checked; }
    void SetOnCheck(std::function<void(bool)> callback) { m_onCheck = std::move(callback); }
    /// With bound arguments: `callback(args, check)`.
    void SetOnCheck(std::function<void(const UIArgs&, bool)> callback, UIArgs args);

protected:
    void OnDestroyed() override;

private:
    std::function<void(bool)> m_onCheck;
    bool m_checked = false;
};

}  // namespace Korvane
