#pragma once
#include <cstdint>
#include <string>
#include <variant>

namespace eng {
class GameObject;
}

namespace Korvane {

class UIBaseComponent;

/// How a component finds the template part it wraps: a slash path below its holder's node (the
/// empty path is that node itself), a child index of that node, or the scene object itself.
/// `UIBaseComponent*` hands an existing component to `AddComponent`; anything else (none, a
/// float) is refused when the component is created.
using UILocator = std::variant<std::monostate, std::string, int32_t, eng::GameObject*, UIBaseComponent*, float>;

/// "string", "int", ... and the value as text, for reports.
std::string UILocatorTypeName(const UILocator& locator);
std::string UILocatorText(const UILocator& locator);

}  // namespace Korvane
