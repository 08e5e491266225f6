#pragma once
// Lazily created manager objects that are not scene components.
//
// How this works: `Instance()` builds the one T on first use and runs its `Init`; `Delete()`
// runs `Dispose` and destroys it, so the next `Instance()` starts afresh. `Override<U>()`
// swaps the instance for a U (a subclass chosen at start-up) unless it already is exactly U.
// The base owns the instance. Main thread only; no locks.

#include <memory>
#include <type_traits>
#include <typeinfo>

namespace Korvane {

/// Base of plain singleton managers: `class DataCenter : public Singleton<DataCenter>`.
/// T must be default-constructible.
template <class T>
class Singleton {
public:
    virtual ~Singleton() = default;

    /// The instance, created (and `Init` run) on first access.
    static T& Instance() {
        if (!mInstance) {
            mInstance = std::make_unique<T>();
            mInstance->Init();
        }
        return *mInstance;
    }
    /// The instance if one exists; never creates it.
    static T* Current() { return mInstance.get(); }
    static bool HasInstance() { return mInstance != nullptr; }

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
        if (mInstance.get() == this) mInstance.reset();
    }
    /// Disposes and forgets the current instance, if any.
    static void DeleteInstance() {
        if (mInstance) mInstance->Delete();
    }

    /// Replaces the instance by a new U (which must derive from T) unless it is exactly a U
    /// already, in which case nothing runs. This object may be destroyed by the call.
    template <class U>
    static U& Override() {
        static_assert(std::is_base_of_v<T, U>, "Override: U must derive from T");
        if (mInstance && typeid(*mInstance) == typeid(U)) return static_cast<U&>(*mInstance);
        if (mInstance) mInstance->Dispose();
        mInstance.reset();
        auto fresh = std::make_unique<U>();
        U& result = *fresh;
        mInstance = std::move(fresh);
        result.Init();
        return result;
    }

protected:
    Singleton() = default;
    Singleton(const Singleton&) = delete;
    Singleton& operator=(const Singleton&) = delete;

    inline static std::unique_ptr<T> mInstance;
};

}  // namespace Korvane
