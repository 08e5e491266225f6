/*
 * Keeps a checked flag, mirrors it inverted into interactability and reports it to an optional
 * callable.
 */
#include "game/ui/framework/UIToggleButton.h"

namespace Korvane {

void UIToggleButton::SetCheck(bool check) {
    m_checked = check;
    SetInteractable(!check);
    // Called last, so the callable already sees the new state through IsChecked.
    if (m_onCheck) m_onCheck(check);
}

void UIToggleButton::SetOnCheck(std::function<void(const UIArgs&, bool)> callback, UIArgs args) {
    // An empty callback wrapped in the lambda would pass the test in SetCheck and throw when
    // called.
    if (!callback) {
        m_onCheck = nullptr;
        return;
    }
    m_onCheck = [callback = std::move(callback), args = std::move(args)](bool check) { callback(args, check); };
}

void UIToggleButton::OnDestroyed() {
    m_onCheck = nullptr;
    UIButton::OnDestroyed();
}

}  // namespace Korvane
