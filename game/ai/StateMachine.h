#pragma once
// A small finite-state machine owned by an object of type T.
//
// How this works: `Init` registers one instance per state class (keyed by the class) and calls
// each one's OnInit; `Start` enters the first state; `Change` leaves the current state and
// enters another at once (a change to the current state leaves and re-enters it); `Update`
// adds the elapsed time to `CurrentTime` and ticks the current state. `Clear` (or `Shutdown`)
// leaves the current state with isShutdown = true, destroys every state and returns the machine
// to its constructed form, ready for another `Init`. Named data slots (`SetData`) travel with
// the machine for its states to share.
//
// Misuse (no states, two of one class, starting twice, changing before a start or to a class
// the machine lacks, an empty data name) throws std::logic_error carrying the reason and
// leaves the machine as it was at that point. The template forms only accept `State<T>`
// classes, so a class of the wrong kind does not compile. Runs on the owner's thread only.

#include <any>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

#include "framework/base/TypeName.h"
#include "game/ai/IStateMachine.h"
#include "game/ai/State.h"

namespace Korvane {

template <class T>
class StateMachine final : public IStateMachine {
public:
    using StateList = std::vector<std::unique_ptr<State<T>>>;

    StateMachine() = default;
    StateMachine(const StateMachine&) = delete;
    StateMachine& operator=(const StateMachine&) = delete;

    static std::unique_ptr<StateMachine> Create(std::string name, T* owner, StateList states) {
        auto fsm = std::make_unique<StateMachine>();
        fsm->Init(std::move(name), owner, std::move(states));
        return fsm;
    }

    void Init(std::string name, T* owner, StateList states) {
        if (states.empty()) throw std::logic_error("FSM states is invalid.");
        Name = std::move(name);
        m_Owner = owner;
        m_IsDestroyed = false;
        for (auto& state : states) {
            if (!state) throw std::logic_error("FSM states is invalid.");
            const std::type_index type(typeid(*state));
            if (Find(type))
                throw std::logic_error("FSM '" + Name + "' state '" + fw::TypeName(type) +
                                       "' is already exist.");
            State<T>& added = *state;
            m_States.emplace_back(type, std::move(state));
            added.OnInit(*this);
        }
    }

    std::string Name;

    T* Owner() const { return m_Owner; }
    int Count() const { return static_cast<int>(m_States.size()); }
    bool IsRunning() const { return m_CurrentState != nullptr; }
    bool IsDestroyed() const { return m_IsDestroyed; }
    IState* Current() const override { return m_CurrentState; }
    State<T>* CurrentState() const { return m_CurrentState; }
    /// The current state's full class name; empty without one.
    std::string CurrentName() const {
        return m_CurrentState ? fw::TypeName(std::type_index(typeid(*m_CurrentState))) : std::string();
    }
    float CurrentTime() const { return m_CurrentStateTime; }

    template <class TState>
    void Start() {
        static_assert(std::is_base_of_v<State<T>, TState>, "not a state of this machine");
        StartState(typeid(TState));
    }
    void Start(const std::type_info* stateType) {
        if (m_CurrentState) throw std::logic_error("FSM is running, can not start again.");
        CheckStateType(stateType);
        StartState(*stateType);
    }

    template <class TState>
    void Change() {
        static_assert(std::is_base_of_v<State<T>, TState>, "not a state of this machine");
        ChangeTo(typeid(TState));
    }
    void Change(const std::type_info* type) override {
        if (!m_CurrentState) throw std::logic_error("Current state is invalid.");
        CheckStateType(type);
        ChangeTo(*type);
    }

    template <class TState>
    bool HasState() const {
        return GetState<TState>() != nullptr;
    }
    bool HasState(const std::type_info* stateType) const { return GetState(stateType) != nullptr; }

    template <class TState>
    TState* GetState() const {
        static_assert(std::is_base_of_v<State<T>, TState>, "not a state of this machine");
        return static_cast<TState*>(Find(typeid(TState)));
    }
    State<T>* GetState(const std::type_info* stateType) const {
        CheckStateType(stateType);
        return Find(*stateType);
    }

    /// Every state, in registration order.
    std::vector<State<T>*> GetAllStates() const {
        std::vector<State<T>*> results;
        GetAllStates(&results);
        return results;
    }
    void GetAllStates(std::vector<State<T>*>* results) const {
        if (!results) throw std::logic_error("Results is invalid.");
        results->clear();
        for (const auto& entry : m_States) results->push_back(entry.second.get());
    }

    /// The slot's value; empty when there is none.
    std::any GetData(std::string_view name) const {
        CheckDataName(name);
        const auto it = m_Datas.find(name);
        return it == m_Datas.end() ? std::any() : it->second;
    }
    /// The slot's value as a V, or null when absent or of another type.
    template <class V>
    V* GetData(std::string_view name) {
        CheckDataName(name);
        const auto it = m_Datas.find(name);
        return it == m_Datas.end() ? nullptr : std::any_cast<V>(&it->second);
    }
    void SetData(std::string_view name, std::any data) {
        CheckDataName(name);
        m_Datas.insert_or_assign(std::string(name), std::move(data));
    }
    bool RemoveData(std::string_view name) {
        CheckDataName(name);
        const auto it = m_Datas.find(name);
        if (it == m_Datas.end()) return false;
        m_Datas.erase(it);
        return true;
    }

    void Update(float elapseSeconds, float realElapseSeconds) {
        if (!m_CurrentState) return;
        m_CurrentStateTime += elapseSeconds;
        ++m_UpdateDepth;
        m_CurrentState->OnUpdate(*this, elapseSeconds, realElapseSeconds);
        if (--m_UpdateDepth == 0) m_Retired.clear();
    }

    void Shutdown() { Clear(); }
    void Clear() {
        if (State<T>* leaving = m_CurrentState) leaving->OnLeave(*this, true);
        for (auto& entry : m_States) entry.second->OnDestroy(*this);
        // A state that clears the machine from its own update is still running: it is freed
        // when that update returns.
        if (m_UpdateDepth > 0)
            for (auto& entry : m_States) m_Retired.push_back(std::move(entry.second));
        Name.clear();
        m_Owner = nullptr;
        m_States.clear();
        m_Datas.clear();
        m_CurrentState = nullptr;
        m_CurrentStateTime = 0.f;
        m_IsDestroyed = true;
    }

    void Handle(const std::any& /*arg*/) override {}
    void Process() override {}

    /// Shared check of the runtime forms: a state class must be given.
    static void CheckStateType(const std::type_info* stateType) {
        if (!stateType) throw std::logic_error("State type is invalid.");
    }

private:
    State<T>* Find(std::type_index type) const {
        for (const auto& entry : m_States)
            if (entry.first == type) return entry.second.get();
        return nullptr;
    }
    static void CheckDataName(std::string_view name) {
        if (name.empty()) throw std::logic_error("Data name is invalid.");
    }
    void StartState(const std::type_info& type) {
        if (m_CurrentState) throw std::logic_error("FSM is running, can not start again.");
        State<T>* state = Find(type);
        if (!state)
            throw std::logic_error("FSM '" + Name + "' can not start state '" + fw::TypeName(type) +
                                   "' which is not exist.");
        m_CurrentStateTime = 0.f;
        m_CurrentState = state;
        state->OnEnter(*this);
    }
    void ChangeTo(const std::type_info& type) {
        if (!m_CurrentState) throw std::logic_error("Current state is invalid.");
        State<T>* next = Find(type);
        if (!next)
            throw std::logic_error("FSM '" + Name + "' can not change state to '" + fw::TypeName(type) +
                                   "' which is not exist.");
        m_CurrentState->OnLeave(*this, false);
        m_CurrentStateTime = 0.f;
        m_CurrentState = next;
        next->OnEnter(*this);
    }

    T* m_Owner = nullptr;
    std::vector<std::pair<std::type_index, std::unique_ptr<State<T>>>> m_States;
    std::map<std::string, std::any, std::less<>> m_Datas;
    State<T>* m_CurrentState = nullptr;
    float m_CurrentStateTime = 0.f;
    bool m_IsDestroyed = true;
    int m_UpdateDepth = 0;
    StateList m_Retired;
};

}  // namespace Korvane
