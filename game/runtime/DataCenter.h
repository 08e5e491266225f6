#pragma once
// The data message center: game logic tells the windows that stored data changed by
// broadcasting named messages with an argument array.
//
// How this works: each message name owns a chain of listeners that share one parameter list
// (the first listener fixes it; another list is refused while the chain holds listeners).
// `Broadcast` checks the argument count against that list and calls the chain in
// registration order, converting each argument to the listener's parameter type. A broadcast
// works on the chain as it stood when it began: a listener added meanwhile waits for the
// next broadcast, and one removed meanwhile is not called again (its owner may be gone). A
// listener that throws (or whose argument kinds do not match) ends the broadcast with one
// report line. Main thread only.

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/core/Delegate.h"
#include "game/runtime/DataValue.h"
#include "game/runtime/Singleton.h"

namespace Korvane {

class DataCenter : public Singleton<DataCenter> {
public:
    DataCenter();
    ~DataCenter() override;

    void Init() override;
    void Dispose() override;

    /// Appends `e_listener` to the chain of `e_type` (the same listener may be added twice).
    /// False, with a report line, when the chain's listeners take another parameter list, or
    /// when the listener is empty.
    template <class... A>
    bool AddListener(std::string_view e_type, eng::Delegate<void(A...)> e_listener) {
        if (!e_listener) return false;
        return AddEntry(e_type, std::make_unique<Listener<A...>>(std::move(e_listener)));
    }
    template <class T, class C, class... A>
    bool AddListener(std::string_view e_type, T* object, void (C::*method)(A...)) {
        return AddListener(e_type, eng::Delegate<void(A...)>(object, method));
    }

    /// Removes the last occurrence of `e_listener` from the chain of `e_type`; unknown names and
    /// listeners are ignored. The (possibly empty) chain stays.
    template <class... A>
    void RemoveListener(std::string_view e_type, const eng::Delegate<void(A...)>& e_listener) {
        const Listener<A...> probe(e_listener);
        RemoveEntry(e_type, probe);
    }
    template <class T, class C, class... A>
    void RemoveListener(std::string_view e_type, T* object, void (C::*method)(A...)) {
        RemoveListener(e_type, eng::Delegate<void(A...)>(object, method));
    }

    /// Calls every listener of `e_type` with `args`. No listeners: nothing happens. A count
    /// that differs from the listeners' parameter count: " args error!" is reported and nobody
    /// is called.
    void Broadcast(std::string_view e_type, const DataArgs& args = {});

    /// Listeners registered under `e_type` (including ones added during a running broadcast).
    std::size_t ListenerCount(std::string_view e_type) const;
    /// True when the name has an entry (a chain, possibly empty).
    bool HasEntry(std::string_view e_type) const;

private:
    struct ListenerBase {
        virtual ~ListenerBase() = default;
        virtual std::type_index Signature() const = 0;
        virtual std::size_t Arity() const = 0;
        virtual bool Same(const ListenerBase& other) const = 0;
        virtual void Call(const DataArgs& args) const = 0;
    };
    template <class... A>
    struct Listener final : ListenerBase {
        explicit Listener(eng::Delegate<void(A...)> d) : delegate(std::move(d)) {}
        std::type_index Signature() const override { return typeid(void (*)(A...)); }
        std::size_t Arity() const override { return sizeof...(A); }
        bool Same(const ListenerBase& other) const override {
            const auto* typed = dynamic_cast<const Listener*>(&other);
            return typed && typed->delegate == delegate;
        }
        void Call(const DataArgs& args) const override { CallWith(args, std::index_sequence_for<A...>{}); }
        template <std::size_t... I>
        void CallWith(const DataArgs& args, std::index_sequence<I...>) const {
            // Converted one by one, left to right, before the call.
            std::tuple<std::remove_cvref_t<A>...> values{DataValueAs<A>(args, I)...};
            std::apply(delegate, std::move(values));
        }
        eng::Delegate<void(A...)> delegate;
    };
    struct Entry {
        std::unique_ptr<ListenerBase> listener;
        bool removed = false;
    };
    struct Chain {
        std::vector<Entry> entries;
        std::vector<std::unique_ptr<ListenerBase>> pending;  // added during a broadcast
        std::size_t live = 0;
        int depth = 0;
        bool hasRemoved = false;
        const ListenerBase* Model() const;
        void Settle();
    };

    bool AddEntry(std::string_view e_type, std::unique_ptr<ListenerBase> listener);
    void RemoveEntry(std::string_view e_type, const ListenerBase& probe);

    std::unique_ptr<std::map<std::string, Chain, std::less<>>> data_message_center;
};

}  // namespace Korvane
