/*
 * Words the error for a broadcast argument of the wrong kind.
 */
#include "game/runtime/DataValue.h"

#include <fmt/format.h>

namespace Korvane::detail {

const char* DataValueKindName(const DataValue& value) {
    // Follows the order of the types in `DataValue`: an int32_t has index 1 and reads "int".
    static constexpr const char* kNames[] = {"bool", "int", "float", "string", "object"};
    return kNames[value.index()];
}

void ThrowDataValueMismatch(std::size_t index, const DataValue& value, const char* wanted) {
    throw std::invalid_argument(
        fmt::format("argument {} is a {}, the listener takes a {}", index, DataValueKindName(value), wanted));
}

}  // namespace Korvane::detail
