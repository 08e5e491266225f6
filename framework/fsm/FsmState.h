#pragma once
#include <typeindex>

namespace fw {

template <class TOwner>
class Fsm;

/// One state of an `Fsm<TOwner>`. Hooks, in the order the machine calls them:
///   OnInit     once, when the machine is built (every state, in list order)
///   OnEnter    when the machine enters it (Start, ChangeState)
///   OnUpdate   every frame while current, from the frame after it was entered
///   OnLeave    when the machine leaves it (isShutdown = true when the machine ends)
///   OnDestroy  once, when the machine ends
template <class TOwner>
class FsmState {
public:
    virtual ~FsmState() = default;

protected:
    virtual void OnInit(Fsm<TOwner>& /*fsm*/) {}
    virtual void OnEnter(Fsm<TOwner>& /*fsm*/) {}
    virtual void OnUpdate(Fsm<TOwner>& /*fsm*/, float /*elapseSeconds*/, float /*realElapseSeconds*/) {}
    virtual void OnLeave(Fsm<TOwner>& /*fsm*/, bool /*isShutdown*/) {}
    virtual void OnDestroy(Fsm<TOwner>& /*fsm*/) {}

    /// Leaves this state and enters T at once (see Fsm::ChangeState).
    template <class T>
    void ChangeState(Fsm<TOwner>& fsm) {
        fsm.template ChangeState<T>();
    }
    void ChangeState(Fsm<TOwner>& fsm, std::type_index type) { fsm.ChangeState(type); }

private:
    friend class Fsm<TOwner>;
};

}  // namespace fw
