#pragma once
// Managers that live as components on a scene object (they need the per-frame callbacks,
// routines or scheduled calls of a behaviour).
//
// How this works: the instance is held as a weak handle, so it reads empty once its object is
// destroyed (a scene unload, a world torn down) and the next `Instance()` finds or makes a
// new one. `Instance()` first looks for a live T already placed in a loaded scene; failing
// that it creates an object named after the class, adds a T (whose creation hook runs `Init`
// at once) and parents the object under the persistent "Boot" object. A T placed in a scene
// makes itself the instance when it wakes, unless one exists. Main thread only.

#include <typeinfo>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/runtime/MonoSingletonBase.h"

namespace Korvane {

/// Base of component singletons: `class UpdateManager : public MonoSingleton<UpdateManager>`.
/// Subclasses use `Init` (not Awake) for their creation work.
template <class T>
class MonoSingleton : public MonoSingletonBase {
public:
    /// The instance: a live T in the loaded scenes, or a new one under "Boot".
    static T& Instance() {
        if (!mInstance) {
            if (T* found = FindFirstLive<T>()) mInstance = found;
        }
        if (!mInstance) {
            eng::GameObject* go = eng::GameObject::Create(SimpleTypeName(typeid(T)));
            T* created = go->AddComponent<T>();
            mInstance = created;
            ParentUnderBoot(*go);
        }
        return *mInstance.Get();
    }
    /// The instance if it exists; never creates one.
    static T* Current() { return mInstance.Get(); }
    static bool HasInstance() { return static_cast<bool>(mInstance); }

    /// No effect here; a manager with a start step declares its own `Startup`.
    void Startup() {}
    /// Runs when the instance is deleted or replaced.
    virtual void Dispose() {}

    /// Disposes, forgets the instance and destroys the object carrying this component (at the
    /// end of the frame). The next `Instance()` makes a fresh one.
    void Delete() {
        Dispose();
        if (mInstance.Get() == static_cast<T*>(this)) mInstance.Reset();
        eng::Object::Destroy(&GetGameObject());
    }
    /// Deletes the current instance, if any.
    static void DeleteInstance() {
        if (T* current = mInstance.Get()) current->Delete();
    }

    /// Replaces this component by a U (deriving from T) on the same object, unless the
    /// instance already is exactly a U. This component is destroyed at the end of the frame.
    template <class U>
    U& Override() {
        static_assert(std::is_base_of_v<T, U>, "Override: U must derive from T");
        if (T* current = mInstance.Get(); current && typeid(*current) == typeid(U)) return static_cast<U&>(*current);
        Dispose();
        mInstance.Reset();
        eng::GameObject& go = GetGameObject();
        eng::Object::Destroy(this);
        U* replacement = go.AddComponent<U>();
        mInstance = replacement;
        return *replacement;
    }

    /// The creation hook: becomes the instance if there is none, then runs `Init`.
    void Awake() final {
        if (!mInstance) mInstance = static_cast<T*>(this);
        Init();
    }

protected:
    MonoSingleton() = default;
    /// Runs once, when the component is created (its object first active).
    virtual void Init() {}

    inline static eng::Ref<T> mInstance;
};

}  // namespace Korvane
