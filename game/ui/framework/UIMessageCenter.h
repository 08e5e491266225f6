#pragma once
// The UI message center: models tell views (and record models hear of windows) through named
// messages with an argument array.
//
// How this works: each name owns a chain of listeners that share one parameter list (the
// first listener fixes it; another list is refused while the chain holds listeners).
// `Broadcast` checks the argument count against that list ("args error!" and nobody called
// when it differs) and calls the chain in registration order, each argument taken as the
// listener's parameter type exactly (an int32_t argument for an int32_t parameter). A
// broadcast works on the chain as it stood when it began: listeners added meanwhile wait for
// the next broadcast, listeners removed meanwhile are not called again. A listener that throws
// (or whose argument kinds do not match) ends the broadcast with one report line. Main
// thread only; a broadcast with a small argument array does not allocate.

#include <any>
#include <cstddef>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/Delegate.h"
#include "game/ui/framework/UIArgs.h"

namespace Korvane {

class UIMessageCenter {
public:
    UIMessageCenter();
    ~UIMessageCenter();
    UIMessageCenter(const UIMessageCenter&) = delete;
    UIMessageCenter& operator=(const UIMessageCenter&) = delete;

    /// Appends `e_listener` to the chain of `e_type`. False, with a report line, when the
    /// chain's listeners take another parameter list, or when the listener is empty.
    template <class... A>
    bool AddListener(std::string_view e_type, eng::Delegate<void(A...)> e_listener) {
        if (!e_listener) return false;
        return AddEntry(e_type, std::make_unique<Listener<A...>>(std::move(e_listener)));
    }
    /// Removes the last occurrence of `e_listener` from the chain of `e_type`; unknown names and
    /// listeners are ignored. True when one was removed.
    template <class... A>
    bool RemoveListener(std::string_view e_type, const eng::Delegate<void(A...)>& e_listener) {
        const Listener<A...> probe(e_listener);
        return RemoveEntry(e_type, probe);
    }

    /// Calls every listener of `e_type` with `args`.
    void Broadcast(std::string_view e_type, UIArgSpan args = {});
    void Broadcast(std::string_view e_type, std::initializer_list<std::any> args) {
        Broadcast(e_type, UIArgSpan(args.begin(), args.size()));
    }

    /// Live listeners of `e_type` (including ones added during a running broadcast).
    std::size_t ListenerCount(std::string_view e_type) const;
    /// Forgets every chain (not allowed during a broadcast).
    void Clear();

private:
    struct ListenerBase {
        virtual ~ListenerBase() = default;
        virtual std::type_index Signature() const = 0;
        virtual std::size_t Arity() const = 0;
        virtual bool Same(const ListenerBase& other) const = 0;
        virtual void Call(UIArgSpan args) const = 0;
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
        void Call(UIArgSpan args) const override { CallWith(args, std::index_sequence_for<A...>{}); }
        template <std::size_t... I>
        void CallWith([[maybe_unused]] UIArgSpan args, std::index_sequence<I...>) const {
            delegate(Arg<A>(args, I)...);
        }
        template <class P>
        static const std::remove_cvref_t<P>& Arg(UIArgSpan args, std::size_t index) {
            const auto* value = std::any_cast<std::remove_cvref_t<P>>(&args[index]);
            if (!value) ThrowMismatch(index, args[index].type(), typeid(std::remove_cvref_t<P>));
            return *value;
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

    [[noreturn]] static void ThrowMismatch(std::size_t index, const std::type_info& given, const std::type_info& wanted);
    bool AddEntry(std::string_view e_type, std::unique_ptr<ListenerBase> listener);
    bool RemoveEntry(std::string_view e_type, const ListenerBase& probe);

    std::map<std::string, Chain, std::less<>> m_chains;
};

}  // namespace Korvane
