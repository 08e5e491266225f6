#pragma once
#include <cstdint>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

namespace eng {
class Object;
}

namespace Korvane {

/// One argument of a message-center broadcast: a primitive, a text, or a reference to an
/// engine object (valid for the duration of the broadcast only).
using DataValue = std::variant<bool, int32_t, float, std::string, eng::Object*>;
/// The argument array of a broadcast; empty for messages without arguments.
using DataArgs = std::vector<DataValue>;

/// Reads argument `index` as a `P` (a listener's parameter type). Throws
/// std::invalid_argument naming the index and both kinds when the value is of another kind.
template <class P>
decltype(auto) DataValueAs(const DataArgs& args, std::size_t index);

namespace detail {
const char* DataValueKindName(const DataValue& value);
[[noreturn]] void ThrowDataValueMismatch(std::size_t index, const DataValue& value, const char* wanted);
}  // namespace detail

template <class P>
decltype(auto) DataValueAs(const DataArgs& args, std::size_t index) {
    using V = std::remove_cvref_t<P>;
    const DataValue& value = args[index];
    if constexpr (std::is_pointer_v<V>) {
        using Pointee = std::remove_pointer_t<V>;
        static_assert(std::is_base_of_v<eng::Object, std::remove_cv_t<Pointee>>,
                      "a listener's pointer parameter must point to an engine object");
        const auto* object = std::get_if<eng::Object*>(&value);
        if (!object) detail::ThrowDataValueMismatch(index, value, "object");
        if (!*object) return static_cast<V>(nullptr);
        auto* cast = dynamic_cast<V>(*object);
        if (!cast) detail::ThrowDataValueMismatch(index, value, "object of the listener's class");
        return cast;
    } else {
        static_assert(std::is_same_v<V, bool> || std::is_same_v<V, int32_t> || std::is_same_v<V, float> ||
                          std::is_same_v<V, std::string>,
                      "a listener parameter must be bool, int32_t, float, std::string or an engine object pointer");
        const V* typed = std::get_if<V>(&value);
        if (!typed) {
            const char* wanted = std::is_same_v<V, bool>      ? "bool"
                                 : std::is_same_v<V, int32_t> ? "int"
                                 : std::is_same_v<V, float>   ? "float"
                                                              : "string";
            detail::ThrowDataValueMismatch(index, value, wanted);
        }
        return static_cast<const V&>(*typed);
    }
}

}  // namespace Korvane
