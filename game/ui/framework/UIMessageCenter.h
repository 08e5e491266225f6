#pragma once
// The UI message center: models tell views (and record models hear of windows) through named
// messages with an argument array.
//
// How this works: a set of named listener chains (game/runtime/MessageChains.h) whose
// arguments are std::any values, each taken as the listener's parameter type exactly (an
// int32_t argument for an int32_t parameter). Changes made during a broadcast follow the
// listener-chain rule (engine/core/ListenerChain.h). Misuse (an argument count or kind that
// does not fit, another parameter list, a listener that throws) is an error line. Main thread
// only; a broadcast with a small argument array does not allocate.

#include <any>
#include <cstddef>
#include <initializer_list>
#include <string_view>
#include <type_traits>
#include <typeinfo>

#include "engine/core/Delegate.h"
#include "game/runtime/MessageChains.h"
#include "game/ui/framework/UIArgs.h"

namespace Korvane {

class UIMessageCenter {
public:
    UIMessageCenter();
    ~UIMessageCenter();
    UIMessageCenter(const UIMessageCenter&) = delete;
    UIMessageCenter& operator=(const UIMessageCenter&) = delete;

    /// Appends `e_listener` to the chain of `e_type`. False, with an error line, when the
    /// chain's listeners take another parameter list, or when the listener is empty.
    template <class... A>
    [[nodiscard]] bool AddListener(std::string_view e_type, eng::Delegate<void(A...)> e_listener) {
        return m_chains.Add(e_type, std::move(e_listener));
    }
    /// Removes the last occurrence of `e_listener` from the chain of `e_type`; unknown names and
    /// listeners are ignored. True when one was removed.
    template <class... A>
    bool RemoveListener(std::string_view e_type, const eng::Delegate<void(A...)>& e_listener) {
        return m_chains.Remove(e_type, e_listener);
    }

    /// Calls every listener of `e_type` with `args`.
    void Broadcast(std::string_view e_type, UIArgSpan args = {}) { m_chains.Broadcast(e_type, args); }
    void Broadcast(std::string_view e_type, std::initializer_list<std::any> args) {
        Broadcast(e_type, UIArgSpan(args.begin(), args.size()));
    }

    /// Live listeners of `e_type` (including ones added during a running broadcast).
    std::size_t ListenerCount(std::string_view e_type) const { return m_chains.Count(e_type); }
    /// Forgets every chain (not allowed during a broadcast).
    void Clear() { m_chains.Clear(); }

private:
    struct Read {
        template <class P>
        static const std::remove_cvref_t<P>& Get(UIArgSpan args, std::size_t index) {
            const auto* value = std::any_cast<std::remove_cvref_t<P>>(&args[index]);
            if (!value) ThrowMismatch(index, args[index].type(), typeid(std::remove_cvref_t<P>));
            return *value;
        }
    };
    [[noreturn]] static void ThrowMismatch(std::size_t index, const std::type_info& given, const std::type_info& wanted);

    MessageChains<UIArgSpan, Read> m_chains{"UIManager"};
};

}  // namespace Korvane
