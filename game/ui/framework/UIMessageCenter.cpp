/*
 * Builds the error for a broadcast argument whose type is not the one the listener takes, with
 * readable type names.
 */
#include "game/ui/framework/UIMessageCenter.h"

#include <cxxabi.h>

#include <cstdlib>
#include <stdexcept>
#include <string>

namespace Korvane {

namespace {

std::string TypeName(const std::type_info& type) {
    // An empty std::any reports typeid(void), so an argument without a value reads as "nothing".
    if (type == typeid(void)) return "nothing";
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : type.name();
    // The demangled name is malloc memory, already copied into `name`; after a failure it is null,
    // which free ignores.
    std::free(demangled);
    return name;
}

}  // namespace

UIMessageCenter::UIMessageCenter() = default;
UIMessageCenter::~UIMessageCenter() = default;

void UIMessageCenter::ThrowMismatch(std::size_t index, const std::type_info& given, const std::type_info& wanted) {
    throw std::invalid_argument("argument " + std::to_string(index) + " is " + TypeName(given) + ", the listener takes " +
                                TypeName(wanted));
}

}  // namespace Korvane
