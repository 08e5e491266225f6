#pragma once
#include <string>
#include <string_view>

namespace eng {

/// Rules for asset names: a relative path under the content root, '/'-separated.
struct AssetName {
    /// False (with `error` set) for an empty name, an absolute path, a backslash, a NUL byte
    /// or a ".." component, so content can never reach outside its root.
    [[nodiscard]] static bool Validate(std::string_view name, std::string& error);
    /// The last path component ("Assets/UI/Bar.tmpl.json" -> "Bar.tmpl.json").
    static std::string_view FileName(std::string_view name);
    static bool EndsWith(std::string_view name, std::string_view suffix) { return name.ends_with(suffix); }
};

}  // namespace eng
