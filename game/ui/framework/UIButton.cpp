/*
 * Connects a stored click callable to an engine button found at creation. SetOnClick both stores
 * the callable and attaches it, so a press and a call to Click run the same code. Detach undoes
 * the attachment on deletion or destruction.
 */
#include "game/ui/framework/UIButton.h"

#include "game/ui/framework/UIUtil.h"

namespace Korvane {

UIButton::~UIButton() { Detach(); }

void UIButton::OnCreate(const UIArgs& args) {
    UIBaseContainer::OnCreate({});
    const std::string* subPath = UIArg<std::string>(args, 0);
    m_nativeButton = UIUtil::FindButton(GetTransform(), subPath ? std::string_view(*subPath) : std::string_view());
}

bool UIButton::GetInteractable() const {
    const eng::Button* button = m_nativeButton.Get();
    return button && button->GetInteractable();
}

void UIButton::SetInteractable(bool interactable) {
    if (eng::Button* button = m_nativeButton.Get()) button->SetInteractable(interactable);
}

void UIButton::Click() {
    if (m_onClick) m_onClick();
}

void UIButton::SetOnClick(std::function<void()> callback) {
    // An empty function becomes an empty delegate, which Click, Detach and the attachment below
    // all skip.
    m_onClick = callback ? eng::Delegate<void()>(std::move(callback)) : eng::Delegate<void()>();
    if (eng::Button* button = m_nativeButton.Get(); button && m_onClick) button->onClick.AddListener(m_onClick);
}

void UIButton::SetOnClick(std::function<void(const UIArgs&)> callback, UIArgs args) {
    if (!callback) return SetOnClick(std::function<void()>());
    SetOnClick([callback = std::move(callback), args = std::move(args)] { callback(args); });
}

void UIButton::Detach() {
    if (eng::Button* button = m_nativeButton.Get(); button && m_onClick) button->onClick.RemoveListener(m_onClick);
    m_onClick = {};
}

void UIButton::OnDestroyed() {
    // Detach needs the native reference, so it comes before the Reset. The destructor's later call
    // finds an empty delegate and does nothing.
    Detach();
    m_nativeButton.Reset();
    UIBaseContainer::OnDestroyed();
}

}  // namespace Korvane
