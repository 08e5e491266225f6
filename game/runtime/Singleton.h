#pragma once
// Lazily created manager objects that are not scene components.
//
// How this works: the instance belongs to the run: it is held in a context of the current
// world, so each world has its own and a destroyed world destroys it (after its scenes,
// without `Dispose`). `Instance()` builds the one T on first use and runs its `Init`;
// `Delete()` runs `Dispose` and destroys it, so the next `Instance()` starts afresh.
// `Override<U>()` swaps the instance for a U (a subclass chosen at start-up) unless it already
// is exactly U. `Instance()` without a world is an error (logged, then std::logic_error);
// `Current()` then reads empty. Main thread only; no locks.

#include <memory>
#include <type_traits>
#include <typeinfo>

#include "engine/core/World.h"
#include "game/runtime/SingletonWorld.h"

namespace Korvane {

/// Base of plain singleton managers: `class DataCenter : public Singleton<DataCenter>`.
/// T must be default-constructible.
template <class T>
class Singleton {
public:
    virtual ~Singleton() = default;

    /// The instance, created (and `Init` run) on first access.
    static T& Instance() {
        std::unique_ptr<T>& instance = Slot();
        if (!instance) {
            instance = std::make_unique<T>();
            instance->Init();
        }
        return *instance;
    }
    /// The instance if one exists; never creates it.
    static T* Current() {
        const Holder* holder = FindHolder();
        return holder ? holder->instance.get() : nullptr;
    }
    static bool HasInstance() { return Current() != nullptr; }

    /// Runs once per instance, right after construction.
    virtual void Init() {}
    /// Runs when the instance is deleted or replaced.
    virtual void Dispose() {}
    /// No effect here; a manager with a start step declares its own `Startup`.
    void Startup() {}

    /// Disposes and forgets the current instance (the one this is called on, as a rule).
    /// Nothing in this object may be used after the call.
    void Delete() {
        Dispose();
        if (Current() == this) Slot().reset();
    }
    /// Disposes and forgets the current instance, if any.
    static void DeleteInstance() {
        if (T* current = Current()) current->Delete();
    }

    /// Replaces the instance by a new U (which must derive from T) unless it is exactly a U
    /// already, in which case nothing runs. This object may be destroyed by the call.
    template <class U>
    static U& Override() {
        static_assert(std::is_base_of_v<T, U>, "Override: U must derive from T");
        std::unique_ptr<T>& instance = Slot();
        if (instance && typeid(*instance) == typeid(U)) return static_cast<U&>(*instance);
        if (instance) instance->Dispose();
        instance.reset();
        auto fresh = std::make_unique<U>();
        U& result = *fresh;
        instance = std::move(fresh);
        result.Init();
        return result;
    }

protected:
    Singleton() = default;
    Singleton(const Singleton&) = delete;
    Singleton& operator=(const Singleton&) = delete;

private:
    /// The world's context holding its T.
    struct Holder {
        std::unique_ptr<T> instance;
    };
    static std::unique_ptr<T>& Slot() { return SingletonWorld::Require(typeid(T)).template Context<Holder>().instance; }
    static const Holder* FindHolder() {
        const eng::World* world = eng::World::Current();
        return world ? world->template FindContext<Holder>() : nullptr;
    }
};

}  // namespace Korvane
