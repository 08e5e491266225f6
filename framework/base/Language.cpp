/*
 * Converts languages to and from their names through one table indexed by enumerator value, so
 * both directions agree as long as the table keeps the enum's order.
 */
#include "framework/base/Language.h"

#include <array>

namespace fw {

namespace {
constexpr std::array<std::string_view, 50> kNames{
    "Unspecified",      "Afrikaans",          "Albanian",  "Arabic",     "Basque",
    "Belarusian",       "Bulgarian",          "Catalan",   "ChineseSimplified", "ChineseTraditional",
    "Croatian",         "Czech",              "Danish",    "Dutch",      "English",
    "Estonian",         "Faroese",            "Finnish",   "French",     "Georgian",
    "German",           "Greek",              "Hebrew",    "Hungarian",  "Icelandic",
    "Indonesian",       "Italian",            "Japanese",  "Korean",     "Latvian",
    "Lithuanian",       "Macedonian",         "Malayalam", "Norwegian",  "Persian",
    "Polish",           "PortugueseBrazil",   "PortuguesePortugal", "Romanian", "Russian",
    "SerbianCyrillic",  "SerbianLatin",       "Slovak",    "Slovenian",  "Spanish",
    "Swedish",          "Thai",               "Turkish",   "Ukrainian",  "Vietnamese",
};
// Catches a missing or extra name, but not two swapped ones; a new language goes at the same
// position in both lists.
static_assert(static_cast<std::size_t>(Language::Vietnamese) + 1 == kNames.size(), "every language has a name");
}  // namespace

// A negative value turns into a huge index in the unsigned cast, so the one comparison covers both
// ends.
std::string_view LanguageName(Language language) {
    const auto index = static_cast<std::size_t>(language);
    return index < kNames.size() ? kNames[index] : kNames[0];
}

// The matching index is the enumerator's value: "English" sits at 14. "Unspecified" parses
// successfully too.
std::optional<Language> ParseLanguage(std::string_view name) {
    for (std::size_t i = 0; i < kNames.size(); ++i)
        if (kNames[i] == name) return static_cast<Language>(i);
    return std::nullopt;
}

}  // namespace fw
