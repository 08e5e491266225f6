/*
 * Puts dictionary strings on window labels and builds numbered texts, falling back to the
 * template's or the caller's wording when the dictionary cannot help.
 */
#include "game/ui/windows/WindowText.h"

#include "engine/core/GameObject.h"
#include "framework/localization/LocalizationComponent.h"
#include "framework/log/Log.h"
#include "game/core/GameEntry.h"
#include "game/ui/framework/UIText.h"
#include "game/ui/windows/WindowLabel.h"

namespace Korvane {

void WindowText::Localize(UIText* text, std::string_view key) {
    if (!text) return;
    // The key stays on the label, so a change of language can read it again.
    if (eng::Text* native = text->NativeText()) native->GetGameObject().GetOrAddComponent<WindowLabel>()->key = key;
    // The key is stored before this check, so a label whose text is missing now can still be
    // filled by a later RelabelAll.
    const fw::LocalizationComponent* localization = GameEntry::Localization();
    if (!localization || !localization->HasRawString(key)) return;
    text->SetText(localization->GetRawString(key));
}

std::string WindowText::Format(std::string_view key, std::string_view fallback, int number) {
    const fw::LocalizationComponent* localization = GameEntry::Localization();
    if (localization && localization->HasRawString(key)) return localization->GetString(key, number);
    // The fallback uses the same placeholder: "Level {0}" with 3 gives "Level 3".
    return fw::Log::Format(fallback, number);
}

}  // namespace Korvane
