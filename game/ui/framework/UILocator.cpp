/*
 * Turns a locator into a type word and a value text for reports; both accept each kind of locator,
 * including an empty one.
 */
#include "game/ui/framework/UILocator.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "game/ui/framework/UIBaseComponent.h"

namespace Korvane {

std::string UILocatorTypeName(const UILocator& locator) {
    // The numbers follow the order of the alternatives in UILocator, so reordering the variant
    // means reordering these cases; float, at index 5, falls to the default.
    switch (locator.index()) {
        case 0: return "none";
        case 1: return "string";
        case 2: return "int";
        case 3: return "GameObject";
        case 4: return "component";
        default: return "float";
    }
}

std::string UILocatorText(const UILocator& locator) {
    if (const auto* s = std::get_if<std::string>(&locator)) return *s;
    if (const auto* i = std::get_if<int32_t>(&locator)) return std::to_string(*i);
    // A null object pointer is a possible value and reads as "null".
    if (const auto* go = std::get_if<eng::GameObject*>(&locator)) return *go ? (*go)->GetName() : "null";
    if (const auto* c = std::get_if<UIBaseComponent*>(&locator)) return *c ? (*c)->GetName() : "null";
    if (const auto* f = std::get_if<float>(&locator)) return fmt::format("{}", *f);
    return "null";
}

}  // namespace Korvane
