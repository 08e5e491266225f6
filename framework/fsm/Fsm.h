#pragma once
// A finite state machine over a fixed set of states, one state object per type.
//
// Building the machine calls every state's OnInit. `Start<T>` enters the first state;
// `ChangeState<T>` runs the current state's OnLeave and then T's OnEnter within the call, so
// nothing else runs in between. A state's first OnUpdate comes in the frame after the one it
// was entered in (frames are the engine's frame count), whether it was entered from an
// update, an event handler or a routine. `Shutdown` (also run by the destructor) leaves the
// current state with isShutdown = true, then destroys every state.
//
// Misuse is a programming error and throws std::logic_error: a machine without states, two
// states of one type, starting twice, changing to a state the machine does not have, or
// using a machine that was shut down.

#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/core/World.h"
#include "framework/base/TypeName.h"
#include "framework/fsm/FsmBase.h"
#include "framework/fsm/FsmState.h"

namespace fw {

template <class TOwner>
class Fsm final : public FsmBase {
public:
    using State = FsmState<TOwner>;

    Fsm(std::string name, TOwner& owner, std::vector<std::unique_ptr<State>> states)
        : FsmBase(std::move(name)), m_owner(owner), m_states(std::move(states)) {
        if (m_states.empty()) throw std::logic_error("FSM '" + Name() + "' has no states.");
        for (std::size_t i = 0; i < m_states.size(); ++i) {
            if (!m_states[i]) throw std::logic_error("FSM '" + Name() + "' has a null state.");
            for (std::size_t j = 0; j < i; ++j)
                if (TypeOf(*m_states[j]) == TypeOf(*m_states[i]))
                    throw std::logic_error("FSM '" + Name() + "' has two states of type '" +
                                           TypeName(TypeOf(*m_states[i])) + "'.");
        }
        for (auto& state : m_states) state->OnInit(*this);
    }
    ~Fsm() override { Shutdown(); }

    TOwner& Owner() const { return m_owner; }
    bool IsRunning() const override { return m_current != nullptr; }
    bool IsDestroyed() const { return m_destroyed; }
    State* CurrentState() const { return m_current; }
    float CurrentStateTime() const override { return m_currentTime; }
    const std::vector<std::unique_ptr<State>>& States() const { return m_states; }

    template <class T>
    T* GetState() const {
        return static_cast<T*>(GetState(std::type_index(typeid(T))));
    }
    State* GetState(std::type_index type) const {
        for (const auto& s : m_states)
            if (TypeOf(*s) == type) return s.get();
        return nullptr;
    }
    template <class T>
    bool HasState() const {
        return GetState<T>() != nullptr;
    }

    template <class T>
    void Start() {
        Start(std::type_index(typeid(T)));
    }
    void Start(std::type_index type) {
        CheckAlive();
        if (m_current) throw std::logic_error("FSM '" + Name() + "' is already running.");
        Enter(Require(type));
    }

    template <class T>
    void ChangeState() {
        ChangeState(std::type_index(typeid(T)));
    }
    void ChangeState(std::type_index type) {
        CheckAlive();
        if (!m_current) throw std::logic_error("FSM '" + Name() + "' is not running.");
        State* next = Require(type);
        m_current->OnLeave(*this, false);
        Enter(next);
    }

    void Update(float elapseSeconds, float realElapseSeconds) override {
        if (!m_current) return;
        if (eng::Time::FrameCount() == m_enterFrame) return;  // entered this frame: first update next frame
        m_currentTime += elapseSeconds;
        m_current->OnUpdate(*this, elapseSeconds, realElapseSeconds);
    }

    void Shutdown() override {
        if (m_destroyed) return;
        m_destroyed = true;
        if (m_current) {
            State* leaving = m_current;
            m_current = nullptr;
            leaving->OnLeave(*this, true);
        }
        for (auto& state : m_states) state->OnDestroy(*this);
    }

private:
    static std::type_index TypeOf(const State& s) { return std::type_index(typeid(s)); }

    void CheckAlive() const {
        if (m_destroyed) throw std::logic_error("FSM '" + Name() + "' has been shut down.");
    }
    State* Require(std::type_index type) const {
        State* s = GetState(type);
        if (!s) throw std::logic_error("FSM '" + Name() + "' has no state '" + TypeName(type) + "'.");
        return s;
    }
    void Enter(State* state) {
        m_current = state;
        m_currentTime = 0.f;
        m_enterFrame = eng::Time::FrameCount();
        state->OnEnter(*this);
    }

    TOwner& m_owner;
    std::vector<std::unique_ptr<State>> m_states;
    State* m_current = nullptr;
    float m_currentTime = 0.f;
    int m_enterFrame = -1;
    bool m_destroyed = false;
};

}  // namespace fw
