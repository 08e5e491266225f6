#pragma once
// Named listener chains with typed arguments: the engine of both message centres (the data
// message centre and the UI message centre).
//
// How this works: each message name owns an eng::ListenerChain, so adds and removals during a
// broadcast follow the chain rule documented there. The listeners of one name share one
// parameter list (the first listener fixes it; another list is refused while the chain holds
// listeners). `Broadcast` checks the argument count against that list ("args error!" and nobody
// called when it differs) and calls the chain in registration order; `Read` turns argument i
// into the listener's parameter type P (`Read::template Get<P>(args, i)`), throwing when the
// argument is of another kind. A listener that throws ends the broadcast with one error line.
// Every refusal and failure is an error line of the framework log (and a report line).
// Main thread only.

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <typeindex>
#include <typeinfo>
#include <utility>

#include "engine/core/Delegate.h"
#include "engine/core/ListenerChain.h"

namespace Korvane {

namespace detail {
void ReportEmptyListener(std::string_view owner, std::string_view name);
void ReportRefusedListener(std::string_view owner, std::string_view name, std::size_t arity);
void ReportArgumentCount(std::string_view owner, std::string_view name, std::size_t given, std::size_t arity);
/// Called inside a catch block: names the exception being handled.
void ReportFailedListener(std::string_view owner, std::string_view name, std::size_t index);
}  // namespace detail

template <class Args, class Read>
class MessageChains {
public:
    /// `owner` names the centre in error lines ("DataCenter.Broadcast ...").
    explicit MessageChains(std::string_view owner) : m_owner(owner) {}

    /// Appends `listener` to the chain of `name`. False, with an error line, when the chain's
    /// listeners take another parameter list or the listener is empty.
    template <class... A>
    [[nodiscard]] bool Add(std::string_view name, eng::Delegate<void(A...)> listener) {
        if (!listener) {
            detail::ReportEmptyListener(m_owner, name);
            return false;
        }
        auto it = m_chains.find(name);
        if (it == m_chains.end()) it = m_chains.emplace(std::string(name), Chain{}).first;
        Chain& chain = it->second;
        if (const auto* model = chain.First(); model && (*model)->Signature() != typeid(void (*)(A...))) {
            detail::ReportRefusedListener(m_owner, name, (*model)->Arity());
            return false;
        }
        chain.Add(std::make_unique<Listener<A...>>(std::move(listener)));
        return true;
    }

    /// Removes the last occurrence of `listener` from the chain of `name`; true when one was
    /// removed. The (possibly empty) chain stays.
    template <class... A>
    bool Remove(std::string_view name, const eng::Delegate<void(A...)>& listener) {
        auto it = m_chains.find(name);
        if (it == m_chains.end()) return false;
        return it->second.RemoveLast([&](const ListenerPtr& l) {
            const auto* typed = dynamic_cast<const Listener<A...>*>(l.get());
            return typed && typed->delegate == listener;
        });
    }

    /// Calls every listener of `name` with `args`; no listeners, or an unknown name: nothing.
    void Broadcast(std::string_view name, Args args) {
        auto it = m_chains.find(name);
        if (it == m_chains.end()) return;
        Chain& chain = it->second;
        const auto* model = chain.First();
        if (!model) return;
        if ((*model)->Arity() != args.size()) {
            detail::ReportArgumentCount(m_owner, name, args.size(), (*model)->Arity());
            return;
        }
        std::size_t index = 0;
        try {
            chain.Broadcast([&](const ListenerPtr& l) {
                l->Call(args);
                ++index;
            });
        } catch (...) {
            detail::ReportFailedListener(m_owner, name, index);
        }
    }

    /// Live listeners of `name` (including ones added during a running broadcast).
    std::size_t Count(std::string_view name) const {
        auto it = m_chains.find(name);
        return it == m_chains.end() ? 0 : it->second.Count();
    }
    /// True when the name has a chain (possibly empty).
    bool Has(std::string_view name) const { return m_chains.find(name) != m_chains.end(); }
    /// Forgets every chain (not allowed during a broadcast).
    void Clear() { m_chains.clear(); }

private:
    struct ListenerBase {
        virtual ~ListenerBase() = default;
        virtual std::type_index Signature() const = 0;
        virtual std::size_t Arity() const = 0;
        virtual void Call(Args args) const = 0;
    };
    template <class... A>
    struct Listener final : ListenerBase {
        explicit Listener(eng::Delegate<void(A...)> d) : delegate(std::move(d)) {}
        std::type_index Signature() const override { return typeid(void (*)(A...)); }
        std::size_t Arity() const override { return sizeof...(A); }
        void Call(Args args) const override { CallWith(args, std::index_sequence_for<A...>{}); }
        template <std::size_t... I>
        void CallWith([[maybe_unused]] Args args, std::index_sequence<I...>) const {
            // Read one by one, left to right (a braced list fixes the order), before the call.
            std::tuple<decltype(Read::template Get<A>(args, I))...> values{Read::template Get<A>(args, I)...};
            std::apply(delegate, std::move(values));
        }
        eng::Delegate<void(A...)> delegate;
    };
    using ListenerPtr = std::unique_ptr<ListenerBase>;
    using Chain = eng::ListenerChain<ListenerPtr>;

    std::string_view m_owner;
    std::map<std::string, Chain, std::less<>> m_chains;
};

}  // namespace Korvane
