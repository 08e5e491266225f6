#pragma once
#include <string>
#include <typeindex>

namespace fw {

/// Readable C++ name of a type ("fw::EventComponent") for messages.
std::string TypeName(std::type_index type);

}  // namespace fw
