/*
 * Looks the text label up once at creation and passes text to and from it until destruction.
 */
#include "game/ui/framework/UIText.h"

#include "game/ui/framework/UIUtil.h"

namespace Korvane {

void UIText::OnCreate(const UIArgs& /*args*/) {
    UIBaseComponent::OnCreate({});
    m_nativeText = UIUtil::FindText(GetTransform(), {});
}

std::optional<std::string> UIText::GetText() const {
    if (const eng::Text* text = m_nativeText.Get()) return text->GetText();
    // No value means there is no label, while an empty string is the text of an existing one.
    return std::nullopt;
}

void UIText::SetText(std::string_view text) {
    if (eng::Text* label = m_nativeText.Get()) label->SetText(text);
}

void UIText::OnDestroyed() {
    m_nativeText.Reset();
    UIBaseComponent::OnDestroyed();
}

}  // namespace Korvane
