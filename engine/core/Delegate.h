#pragma once

// A callable with an identity, so a handler added to an event can later be removed by
// building the same delegate again:
//   - from (object, member function): equal to any delegate of the same object and method;
//   - from a plain function pointer: equal by pointer;
//   - from any other callable (a lambda): a fresh identity, shared only by its copies.
// Binding an object or function never allocates; other callables live in a std::function.
// A delegate does not keep its object alive: the owner must remove it before the object dies.

#include <atomic>
#include <cstdint>
#include <cstring>
#include <functional>
#include <type_traits>
#include <utility>

namespace eng {

namespace detail {
/// One counter for every wrapped callable of every signature, so no two identities collide.
inline std::atomic<std::uint64_t> g_nextCallableId{1};
}  // namespace detail

template <class Sig>
class Delegate;

template <class R, class... A>
class Delegate<R(A...)> {
public:
    Delegate() = default;

    /// Binds a member function to an object (the object must outlive every call).
    template <class T, class C>
        requires std::is_base_of_v<C, T>
    Delegate(T* object, R (C::*method)(A...)) {
        BindMember<C, R (C::*)(A...)>(static_cast<C*>(object), method);
    }
    template <class T, class C>
        requires std::is_base_of_v<C, T>
    Delegate(const T* object, R (C::*method)(A...) const) {
        BindMember<const C, R (C::*)(A...) const>(static_cast<const C*>(object), method);
    }

    /// Binds a plain function.
    Delegate(R (*function)(A...)) {  // NOLINT(google-explicit-constructor): handlers convert implicitly
        if (!function) return;
        m_kind = Kind::Function;
        m_function = function;
        m_thunk = &CallFunction;
    }

    /// Wraps any other callable (a lambda, a functor) under a new identity.
    template <class F>
        requires(!std::is_same_v<std::decay_t<F>, Delegate> && !std::is_pointer_v<std::decay_t<F>> &&
                 std::is_invocable_r_v<R, std::decay_t<F>&, A...>)
    Delegate(F&& callable)  // NOLINT(google-explicit-constructor)
        : m_callable(std::forward<F>(callable)) {
        m_kind = Kind::Callable;
        m_id = detail::g_nextCallableId.fetch_add(1, std::memory_order_relaxed);
        m_thunk = &CallCallable;
    }

    /// Calls the target. [Limit: not empty; an empty delegate throws std::bad_function_call]
    R operator()(A... args) const {
        if (!m_thunk) throw std::bad_function_call();
        return m_thunk(*this, std::forward<A>(args)...);
    }

    explicit operator bool() const { return m_kind != Kind::Empty; }

    /// Identity comparison (see the header comment); two empty delegates are equal.
    bool operator==(const Delegate& o) const {
        if (m_kind != o.m_kind) return false;
        switch (m_kind) {
            case Kind::Empty: return true;
            case Kind::Member:
                return m_object == o.m_object && std::memcmp(m_method, o.m_method, sizeof m_method) == 0;
            case Kind::Function: return m_function == o.m_function;
            case Kind::Callable: return m_id == o.m_id;
        }
        return false;
    }
    bool operator!=(const Delegate& o) const { return !(*this == o); }

    /// The bound object for a member delegate, nullptr otherwise.
    const void* Target() const { return m_kind == Kind::Member ? m_object : nullptr; }

private:
    enum class Kind : std::uint8_t { Empty, Member, Function, Callable };
    using Thunk = R (*)(const Delegate&, A&&...);
    // Member-function pointers are two words on the Itanium ABI (address or vtable offset, this-adjust).
    static constexpr std::size_t kMethodSize = 2 * sizeof(void*);

    template <class C, class M>
    void BindMember(C* object, M method) {
        static_assert(sizeof(M) <= kMethodSize, "member function pointer too large");
        if (!object || !method) return;
        m_kind = Kind::Member;
        m_object = const_cast<void*>(static_cast<const void*>(object));
        std::memcpy(m_method, &method, sizeof(M));
        m_thunk = &CallMember<C, M>;
    }

    template <class C, class M>
    static R CallMember(const Delegate& d, A&&... args) {
        M method;
        std::memcpy(&method, d.m_method, sizeof(M));
        return (static_cast<C*>(d.m_object)->*method)(std::forward<A>(args)...);
    }
    static R CallFunction(const Delegate& d, A&&... args) { return d.m_function(std::forward<A>(args)...); }
    static R CallCallable(const Delegate& d, A&&... args) { return d.m_callable(std::forward<A>(args)...); }

    Kind m_kind = Kind::Empty;
    Thunk m_thunk = nullptr;
    void* m_object = nullptr;
    alignas(void*) unsigned char m_method[kMethodSize] = {};
    R (*m_function)(A...) = nullptr;
    std::uint64_t m_id = 0;
    std::function<R(A...)> m_callable;
};

/// Delegate calling object->method(...).
template <class T, class C, class R, class... A>
Delegate<R(A...)> MakeDelegate(T* object, R (C::*method)(A...)) {
    return Delegate<R(A...)>(object, method);
}
template <class T, class C, class R, class... A>
Delegate<R(A...)> MakeDelegate(const T* object, R (C::*method)(A...) const) {
    return Delegate<R(A...)>(object, method);
}

}  // namespace eng
