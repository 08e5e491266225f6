/*
 * Looks up the native text input on creation and passes text to and from it; without one, writes
 * do nothing.
 */
#include "game/ui/framework/UIInput.h"

#include "game/ui/framework/UIUtil.h"

namespace Korvane {

void UIInput::OnCreate(const UIArgs& /*args*/) {
    UIBaseComponent::OnCreate({});
    m_nativeInput = UIUtil::FindInput(GetTransform(), {});
}

std::optional<std::string> UIInput::GetText() const {
    // An empty field gives an empty string, which differs from nullopt.
    if (const eng::TextInput* input = m_nativeInput.Get()) return input->GetText();
    return std::nullopt;
}

void UIInput::SetText(std::string_view text) {
    if (eng::TextInput* input = m_nativeInput.Get()) input->SetText(text);
}

void UIInput::OnDestroyed() {
    m_nativeInput.Reset();
    UIBaseComponent::OnDestroyed();
}

}  // namespace Korvane
