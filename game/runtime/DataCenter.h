#pragma once
// The data message center: game logic tells the windows that stored data changed by
// broadcasting named messages with an argument array.
//
// How this works: a set of named listener chains (game/runtime/MessageChains.h) whose
// arguments are DataValues, each converted to the listener's parameter type. Changes made
// during a broadcast follow the listener-chain rule (engine/core/ListenerChain.h). Misuse (an
// argument count or kind that does not fit, another parameter list, a listener that throws) is
// an error line. Main thread only.

#include <cstddef>
#include <string_view>

#include "engine/core/Delegate.h"
#include "game/runtime/DataValue.h"
#include "game/runtime/MessageChains.h"
#include "game/runtime/Singleton.h"

namespace Korvane {

class DataCenter : public Singleton<DataCenter> {
public:
    DataCenter();
    ~DataCenter() override;

    void Dispose() override;

    /// Appends `e_listener` to the chain of `e_type` (the same listener may be added twice).
    /// False, with an error line, when the chain's listeners take another parameter list, or
    /// when the listener is empty.
    template <class... A>
    [[nodiscard]] bool AddListener(std::string_view e_type, eng::Delegate<void(A...)> e_listener) {
        return m_chains.Add(e_type, std::move(e_listener));
    }
    template <class T, class C, class... A>
    [[nodiscard]] bool AddListener(std::string_view e_type, T* object, void (C::*method)(A...)) {
        return AddListener(e_type, eng::Delegate<void(A...)>(object, method));
    }

    /// Removes the last occurrence of `e_listener` from the chain of `e_type`; unknown names and
    /// listeners are ignored (false). The (possibly empty) chain stays.
    template <class... A>
    bool RemoveListener(std::string_view e_type, const eng::Delegate<void(A...)>& e_listener) {
        return m_chains.Remove(e_type, e_listener);
    }
    template <class T, class C, class... A>
    bool RemoveListener(std::string_view e_type, T* object, void (C::*method)(A...)) {
        return RemoveListener(e_type, eng::Delegate<void(A...)>(object, method));
    }

    /// Calls every listener of `e_type` with `args`. No listeners: nothing happens. A count
    /// that differs from the listeners' parameter count: "args error!" is reported and nobody
    /// is called.
    void Broadcast(std::string_view e_type, const DataArgs& args = {}) { m_chains.Broadcast(e_type, args); }

    /// Listeners registered under `e_type` (including ones added during a running broadcast).
    std::size_t ListenerCount(std::string_view e_type) const { return m_chains.Count(e_type); }
    /// True when the name has an entry (a chain, possibly empty).
    bool HasEntry(std::string_view e_type) const { return m_chains.Has(e_type); }

private:
    struct Read {
        template <class P>
        static decltype(auto) Get(const DataArgs& args, std::size_t index) {
            return DataValueAs<P>(args, index);
        }
    };
    MessageChains<const DataArgs&, Read> m_chains{"DataCenter"};
};

}  // namespace Korvane
