#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

namespace Korvane {

/// One value an analytics table may carry: nothing, a float, a 32-bit signed or unsigned
/// integer, a bool, a text, a 2D or 3D vector, an enumeration member (by name) or a list of
/// values. Kinds the event writer has no text for (doubles, 64-bit integers) do not convert,
/// so a table can never hold a value that would be written as nothing.
class JsonValue {
public:
    /// An enumeration member, written as its name.
    struct EnumMember {
        std::string name;
    };
    using List = std::vector<JsonValue>;
    using Storage = std::variant<std::monostate, float, int32_t, uint32_t, bool, std::string, eng::Vector2,
                                 eng::Vector3, EnumMember, List>;

    JsonValue() = default;
    JsonValue(std::nullptr_t) {}
    JsonValue(float value) : m_value(value) {}
    JsonValue(int32_t value) : m_value(value) {}
    JsonValue(uint32_t value) : m_value(value) {}
    JsonValue(bool value) : m_value(value) {}
    JsonValue(const char* text) : m_value(std::string(text ? text : "")) {}
    JsonValue(std::string text) : m_value(std::move(text)) {}
    JsonValue(std::string_view text) : m_value(std::string(text)) {}
    JsonValue(eng::Vector2 value) : m_value(value) {}
    JsonValue(eng::Vector3 value) : m_value(value) {}
    JsonValue(EnumMember member) : m_value(std::move(member)) {}
    JsonValue(List items) : m_value(std::move(items)) {}
    JsonValue(double) = delete;
    JsonValue(long) = delete;
    JsonValue(long long) = delete;
    JsonValue(unsigned long) = delete;
    JsonValue(unsigned long long) = delete;

    /// The member `name` of an enumeration ("Adventure").
    static JsonValue Enum(std::string name) { return JsonValue(EnumMember{std::move(name)}); }

    const Storage& Value() const { return m_value; }
    bool IsNull() const { return std::holds_alternative<std::monostate>(m_value); }

private:
    Storage m_value;
};

/// A table of named values, written in this order (insertion order).
using JsonTable = std::vector<std::pair<std::string, JsonValue>>;

}  // namespace Korvane
