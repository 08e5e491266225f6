#pragma once
#include <type_traits>
#include <typeinfo>

#include "engine/core/GameObject.h"

namespace eng {

/// The first component of exactly type T on `go`, or null. For final classes only: their
/// type_info is a single object, so comparing addresses is exact, and the UI's per-frame
/// walks skip the string compares a failed dynamic_cast makes on every other component.
template <class T>
T* ExactComponent(const GameObject& go) {
    static_assert(std::is_final_v<T>, "an exact type match would miss subclasses");
    for (const auto& component : go.Components())
        if (&typeid(*component) == &typeid(T)) return static_cast<T*>(component.get());
    return nullptr;
}

}  // namespace eng
