/*
 * Builds class descriptors whose readable name comes from type_info through the C++ ABI demangler.
 */
#include "game/ui/framework/UIComponentClass.h"

#include "game/ui/framework/UIBaseComponent.h"

#include <cxxabi.h>

#include <cstdlib>

namespace Korvane {

namespace {

std::string ShortName(const char* mangled) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : mangled;
    // The demangler allocates with malloc, so free must release it; free also accepts the null
    // left by a failure.
    std::free(demangled);
    // "Korvane::UIButton" is cut to "UIButton".
    if (const auto colon = name.rfind("::"); colon != std::string::npos) name.erase(0, colon + 2);
    return name;
}

}  // namespace

UIComponentClass::UIComponentClass(const std::type_info& type, Factory factory)
    : m_type(type), m_name(ShortName(type.name())), m_factory(factory) {}

}  // namespace Korvane
