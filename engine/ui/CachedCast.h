#pragma once
#include <cstddef>
#include <typeinfo>
#include <vector>

namespace eng {

/// dynamic_cast<T*>(object), with the answer remembered per dynamic type. The UI's per-frame
/// walks ask it of every component (and transform) of every node; a failed dynamic_cast
/// compares type names on each call, while this is a short scan of the types seen so far.
/// For single, non-virtual inheritance (the offset of T in a given type never changes).
/// Main thread only.
template <class T, class Base>
T* CachedCast(Base* object) {
    if (!object) return nullptr;
    struct Seen {
        const std::type_info* type;
        std::ptrdiff_t offset;  // of the T inside the object; -1: not a T
    };
    static std::vector<Seen> seen;
    const std::type_info* type = &typeid(*object);
    for (const Seen& s : seen)
        if (s.type == type)
            return s.offset < 0 ? nullptr
                                : reinterpret_cast<T*>(reinterpret_cast<char*>(object) + s.offset);
    T* cast = dynamic_cast<T*>(object);
    seen.push_back({type, cast ? reinterpret_cast<char*>(cast) - reinterpret_cast<char*>(object) : -1});
    return cast;
}

}  // namespace eng
