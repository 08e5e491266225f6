#pragma once
#include <stdexcept>
#include <type_traits>
#include <typeinfo>

#include "game/ai/IState.h"

namespace Korvane {

template <class T>
class StateMachine;

/// One state of a `StateMachine<T>`. Hooks, in the order the machine calls them:
///   OnInit     once, when the machine registers it (Init)
///   OnEnter    when it becomes current (Start, Change)
///   OnUpdate   each Update while current
///   OnLeave    when it stops being current (isShutdown = true when the machine is cleared)
///   OnDestroy  once, when the machine is cleared
template <class T>
class State : public IState {
public:
    bool Meet() override { return false; }
    void Action() override {}

protected:
    friend class StateMachine<T>;

    virtual void OnInit(StateMachine<T>& /*fsm*/) {}
    virtual void OnEnter(StateMachine<T>& /*fsm*/) {}
    virtual void OnUpdate(StateMachine<T>& /*fsm*/, float /*elapseSeconds*/, float /*realElapseSeconds*/) {}
    virtual void OnLeave(StateMachine<T>& /*fsm*/, bool /*isShutdown*/) {}
    virtual void OnDestroy(StateMachine<T>& /*fsm*/) {}

    template <class TState>
    void ChangeState(StateMachine<T>& fsm) {
        fsm.template Change<TState>();
    }
    void ChangeState(StateMachine<T>* fsm, const std::type_info* stateType) {
        if (!fsm) throw std::logic_error("FSM is invalid.");
        StateMachine<T>::CheckStateType(stateType);
        fsm->Change(stateType);
    }
};

}  // namespace Korvane
