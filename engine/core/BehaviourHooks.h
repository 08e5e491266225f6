#pragma once
#include <cstdint>
#include <type_traits>

namespace eng {

class Behaviour;

/// Which per-frame hooks a behaviour type overrides, found at compile time, so the frame only
/// visits behaviours that have something to do in each phase. A hook that is not reachable from
/// outside (declared private or protected in T) is taken as overridden.
enum BehaviourHook : uint8_t { HookFixedUpdate = 1, HookUpdate = 2, HookLateUpdate = 4, HookAll = 7 };

template <class T>
constexpr uint8_t BehaviourHooksOf() {
    uint8_t mask = 0;
    if constexpr (requires { &T::FixedUpdate; }) {
        if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Behaviour::*)()>) mask |= HookFixedUpdate;
    } else {
        mask |= HookFixedUpdate;
    }
    if constexpr (requires { &T::Update; }) {
        if constexpr (!std::is_same_v<decltype(&T::Update), void (Behaviour::*)()>) mask |= HookUpdate;
    } else {
        mask |= HookUpdate;
    }
    if constexpr (requires { &T::LateUpdate; }) {
        if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Behaviour::*)()>) mask |= HookLateUpdate;
    } else {
        mask |= HookLateUpdate;
    }
    return mask;
}

}  // namespace eng
