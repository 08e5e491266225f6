#pragma once
#include <string>
#include <string_view>

namespace Korvane {

class UIText;

/// Dictionary text on window labels.
class WindowText {
public:
    WindowText() = delete;

    /// Sets `text` to the current dictionary's string for `key`. A missing label, localization
    /// manager or key leaves the template's own text, so a window still reads in English.
    /// The label keeps the key (`WindowLabel`) and follows a change of language.
    static void Localize(UIText* text, std::string_view key);
    /// The dictionary's pattern for `key` with "{0}" filled by `number`; `fallback` (an
    /// English pattern) when there is no such key.
    static std::string Format(std::string_view key, std::string_view fallback, int number);
};

}  // namespace Korvane
