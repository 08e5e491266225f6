#pragma once
#include <any>
#include <cstddef>
#include <span>
#include <string>
#include <vector>

namespace Korvane {

/// Arguments handed to window and component hooks (creation arguments, a model's enable
/// arguments, the extra arguments bound to a callback). Each value is whatever its reader
/// expects: int32_t, float, bool, std::string, a pointer, a component class.
using UIArgs = std::vector<std::any>;
/// A read-only view of arguments (what broadcasts pass, so no array is built per call).
using UIArgSpan = std::span<const std::any>;

/// Argument `index` as a T, or null when it is missing or holds another type.
template <class T>
const T* UIArg(UIArgSpan args, std::size_t index) {
    return index < args.size() ? std::any_cast<T>(&args[index]) : nullptr;
}

}  // namespace Korvane
