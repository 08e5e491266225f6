/*
 * Turns locale names into Language values and picks the user's language from the environment
 * variables. FromEnvironment finds the first variable with a usable value and passes it to
 * FromLocale, which splits the name and looks up its language part. English is the answer when
 * nothing matches.
 */
#include "framework/localization/SystemLanguage.h"

#include <array>
#include <cctype>
#include <cstdlib>
#include <string>
#include <utility>

namespace fw {

namespace {

std::string Lower(std::string_view text) {
    std::string out(text);
    // The cast matters: std::tolower is undefined for negative values, which a plain char may
    // hold.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Languages that depend on region or script are decided in FromLocale before this table is
// searched. Keep the size equal to the number of rows: spare rows would have an empty code and
// match an empty language.
constexpr std::array<std::pair<std::string_view, Language>, 44> kCodes{{
    {"af", Language::Afrikaans},  {"ar", Language::Arabic},     {"be", Language::Belarusian},
    {"bg", Language::Bulgarian},  {"ca", Language::Catalan},    {"cs", Language::Czech},
    {"da", Language::Danish},     {"de", Language::German},     {"el", Language::Greek},
    {"en", Language::English},    {"es", Language::Spanish},    {"et", Language::Estonian},
    {"eu", Language::Basque},     {"fa", Language::Persian},    {"fi", Language::Finnish},
    {"fo", Language::Faroese},    {"fr", Language::French},     {"he", Language::Hebrew},
    {"hr", Language::Croatian},   {"hu", Language::Hungarian},  {"id", Language::Indonesian},
    {"is", Language::Icelandic},  {"it", Language::Italian},    {"ja", Language::Japanese},
    {"ka", Language::Georgian},   {"ko", Language::Korean},     {"lt", Language::Lithuanian},
    {"lv", Language::Latvian},    {"mk", Language::Macedonian}, {"ml", Language::Malayalam},
    {"nb", Language::Norwegian},  {"nl", Language::Dutch},      {"nn", Language::Norwegian},
    {"no", Language::Norwegian},  {"pl", Language::Polish},     {"ro", Language::Romanian},
    {"ru", Language::Russian},    {"sk", Language::Slovak},     {"sl", Language::Slovenian},
    {"sq", Language::Albanian},   {"sv", Language::Swedish},    {"th", Language::Thai},
    {"tr", Language::Turkish},    {"uk", Language::Ukrainian},
}};

}  // namespace

Language SystemLanguage::FromLocale(std::string_view locale) {
    std::string name = Lower(locale);
    std::string modifier;
    // The modifier is cut off before the encoding because it comes last: "sr_RS.UTF-8@latin" gives
    // modifier "latin", then name "sr_rs". Cutting at the dot first would lose "latin".
    if (const auto at = name.find('@'); at != std::string::npos) {
        modifier = name.substr(at + 1);
        name.resize(at);
    }
    if (const auto dot = name.find('.'); dot != std::string::npos) name.resize(dot);
    std::string language = name, rest;
    if (const auto sep = name.find_first_of("_-"); sep != std::string::npos) {
        language = name.substr(0, sep);
        rest = name.substr(sep + 1);  // region and/or script ("cn", "hant_tw", "latn")
    }
    // Compares whole pieces, not substrings: "hant_tw" is tried as "hant" and then "tw". An empty
    // rest gives one empty piece, which matches none of the parts asked for.
    auto restHas = [&](std::string_view part) {
        std::size_t start = 0;
        while (start <= rest.size()) {
            const std::size_t end = rest.find_first_of("_-", start);
            const std::string_view piece =
                std::string_view(rest).substr(start, end == std::string::npos ? std::string::npos : end - start);
            if (piece == part) return true;
            if (end == std::string::npos) break;
            start = end + 1;
        }
        return false;
    };

    if (language == "zh") {
        // Script or region can mark Traditional; plain "zh" and "zh_cn" fall through to
        // Simplified.
        if (restHas("hant") || restHas("tw") || restHas("hk") || restHas("mo")) return Language::ChineseTraditional;
        return Language::ChineseSimplified;
    }
    if (language == "pt") return restHas("br") ? Language::PortugueseBrazil : Language::PortuguesePortugal;
    if (language == "sr") return restHas("latn") || modifier == "latin" ? Language::SerbianLatin : Language::SerbianCyrillic;
    if (language == "iw") return Language::Hebrew;  // the old code some systems still use
    for (const auto& [code, lang] : kCodes)
        if (code == language) return lang;
    return Language::English;
}

Language SystemLanguage::FromEnvironment(const Getenv& getenv) {
    for (const char* variable : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* raw = getenv(variable);
        if (!raw || !*raw) continue;
        std::string_view value(raw);
        // The value may be a list in order of preference; just its first entry is used, so "ko:en"
        // becomes "ko".
        if (const auto colon = value.find(':'); colon != std::string_view::npos) value = value.substr(0, colon);
        // These values name no language, so the search moves on to the next variable:
        // LC_ALL=C.UTF-8 with LANG=de_DE gives German.
        if (value.empty() || value == "C" || value == "POSIX" || value.starts_with("C.")) continue;
        // The first usable value settles the result even if its code is unknown: LANGUAGE=xx
        // yields English although LANG may say de_DE.
        return FromLocale(value);
    }
    return Language::English;
}

Language SystemLanguage::FromEnvironment() {
    return FromEnvironment([](const char* name) -> const char* { return std::getenv(name); });
}

}  // namespace fw
