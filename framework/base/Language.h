#pragma once
#include <optional>
#include <string_view>

namespace fw {

/// Languages the game's texts can be in. Names print and parse as written here
/// ("ChineseSimplified"), which is also how dictionaries and asset paths name them.
enum class Language {
    Unspecified = 0,
    Afrikaans,
    Albanian,
    Arabic,
    Basque,
    Belarusian,
    Bulgarian,
    Catalan,
    ChineseSimplified,
    ChineseTraditional,
    Croatian,
    Czech,
    Danish,
    Dutch,
    English,
    Estonian,
    Faroese,
    Finnish,
    French,
    Georgian,
    German,
    Greek,
    Hebrew,
    Hungarian,
    Icelandic,
    Indonesian,
    Italian,
    Japanese,
    Korean,
    Latvian,
    Lithuanian,
    Macedonian,
    Malayalam,
    Norwegian,
    Persian,
    Polish,
    PortugueseBrazil,
    PortuguesePortugal,
    Romanian,
    Russian,
    SerbianCyrillic,
    SerbianLatin,
    Slovak,
    Slovenian,
    Spanish,
    Swedish,
    Thai,
    Turkish,
    Ukrainian,
    Vietnamese,
};

/// The enumerator's name ("English"); "Unspecified" for out-of-range values.
std::string_view LanguageName(Language language);
/// Parses an enumerator name, case-sensitive as written; nothing for an unknown name.
std::optional<Language> ParseLanguage(std::string_view name);

}  // namespace fw
