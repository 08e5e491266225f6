#pragma once
#include <array>

#include "framework/base/Language.h"

namespace Korvane {

/// Changing the game's language while it runs: the new dictionary is read at once, the choice
/// is stored (and saved), the asset variant follows, and every window label shown or hidden is
/// read again from the new dictionary.
class LanguageSwitch {
public:
    LanguageSwitch() = delete;

    /// The languages the game ships dictionaries for, in the settings window's order.
    static constexpr std::array<fw::Language, 4> Languages{fw::Language::English, fw::Language::Korean,
                                                           fw::Language::ChineseSimplified,
                                                           fw::Language::ChineseTraditional};

    /// False, with a warning and nothing changed, when the language's dictionary cannot be read.
    static bool Switch(fw::Language language);
};

}  // namespace Korvane
