#pragma once
#include <type_traits>

#include "engine/core/HandleTable.h"
#include "engine/core/Object.h"

namespace eng {

/// Weak handle to an engine object: slot + generation. Reads empty once the object is gone,
/// so holders (targets, owners, pooled instances) test `if (ref)` instead of keeping raw
/// pointers across frames.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : m_handle(object ? static_cast<const Object*>(object)->GetHandle() : HandleTable::Handle{}) {}
    template <class U, class = std::enable_if_t<std::is_base_of_v<T, U>>>
    Ref(const Ref<U>& other) : m_handle(other.GetHandle()) {}

    T* Get() const { return static_cast<T*>(HandleTable::Instance().Resolve(m_handle)); }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    void Reset() { m_handle = {}; }
    HandleTable::Handle GetHandle() const { return m_handle; }

    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

private:
    HandleTable::Handle m_handle;
};

}  // namespace eng
