#pragma once
#include <cstdint>
#include <string>
#include <variant>

namespace Korvane {

/// The value a list attaches to a component (a data index, mostly); none by default. Two
/// bound values match when they are of the same kind and equal (pointers by identity).
using UIBindData = std::variant<std::monostate, int32_t, std::string, const void*>;

/// The bound data index, or null when the value is not an index.
inline const int32_t* UIBoundIndex(const UIBindData& data) { return std::get_if<int32_t>(&data); }

}  // namespace Korvane
