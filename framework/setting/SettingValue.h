#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace fw {

/// One stored setting: a bool, an int (32-bit), a float or a string. The alternative is the
/// type it was written with; reading it as another type yields the caller's default.
using SettingValue = std::variant<bool, int32_t, float, std::string>;

/// The stored type name: "bool", "int", "float" or "string".
inline std::string_view SettingTypeName(const SettingValue& value) {
    switch (value.index()) {
        case 0: return "bool";
        case 1: return "int";
        case 2: return "float";
        default: return "string";
    }
}

}  // namespace fw
