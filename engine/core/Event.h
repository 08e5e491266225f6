#pragma once

// Multicast event: listeners are called immediately by Invoke, in registration order. Changes
// made while Invoke runs follow the listener-chain rule (engine/core/ListenerChain.h): adds wait
// for the next call, removals take effect at once.

#include <cstddef>
#include <utility>

#include "engine/core/Delegate.h"
#include "engine/core/ListenerChain.h"

namespace eng {

template <class... A>
class Event {
public:
    using Listener = Delegate<void(A...)>;

    /// Appends a listener; the same delegate may be added more than once (and is called that often).
    void AddListener(Listener listener) {
        if (listener) m_chain.Add(std::move(listener));
    }
    /// Convenience for AddListener(Delegate(object, method)).
    template <class T, class M>
    void AddListener(T* object, M method) {
        AddListener(Listener(object, method));
    }

    /// Removes the most recently added listener equal to this one; false if none matched.
    bool RemoveListener(const Listener& listener) {
        return m_chain.RemoveLast([&](const Listener& l) { return l == listener; });
    }
    template <class T, class M>
    bool RemoveListener(T* object, M method) {
        return RemoveListener(Listener(object, method));
    }

    /// Removes every listener (during Invoke, none of the remaining ones run).
    void RemoveAllListeners() { m_chain.Clear(); }

    /// Calls each listener registered when the call began, in order, skipping removed ones.
    void Invoke(A... args) {
        m_chain.Broadcast([&](const Listener& l) { l(args...); });
    }

    /// Live listeners, including ones added during the current Invoke.
    std::size_t Count() const { return m_chain.Count(); }
    bool Empty() const { return m_chain.Empty(); }

    Event& operator+=(Listener listener) {
        AddListener(std::move(listener));
        return *this;
    }
    Event& operator-=(const Listener& listener) {
        RemoveListener(listener);
        return *this;
    }

private:
    ListenerChain<Listener> m_chain;
};

}  // namespace eng
