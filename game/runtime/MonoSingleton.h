#pragma once
// Managers that live as components on a scene object (they need the per-frame callbacks,
// routines or scheduled calls of a behaviour).
//
// How this works: the instance is held as a weak handle in a context of the current world
// (one per run), so it reads empty once its object is destroyed (a scene unload, a world torn
// down) and the next `Instance()` finds or makes a new one. Without a world `Instance()` is an
// error (logged, then std::logic_error) and `Current()` reads empty. `Instance()` first looks for a live T already placed in a loaded scene; failing
// that it creates an object named after the class, adds a T (whose creation hook runs `Init`
// at once) and parents the object under the persistent "Boot" object. A T placed in a scene
// makes itself the instance when it wakes, unless one exists. Main thread only.

#include <typeinfo>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "game/runtime/MonoSingletonBase.h"
#include "game/runtime/SingletonWorld.h"

namespace Korvane {

/// Base of component singletons: `class UpdateManager : public MonoSingleton<UpdateManager>`.
/// Subclasses use `Init` (not Awake) for their creation work.
template <class T>
class MonoSingleton : public MonoSingletonBase {
public:
    /// The instance: a live T in the loaded scenes, or a new one under "Boot".
    static T& Instance() {
        eng::Ref<T>& instance = Slot();
        if (!instance) {
            if (T* found = FindFirstLive<T>()) instance = found;
        }
        if (!instance) {
            eng::GameObject* go = eng::GameObject::Create(SimpleTypeName(typeid(T)));
            T* created = go->AddComponent<T>();
            Slot() = created;
            ParentUnderBoot(*go);
        }
        return *Slot().Get();
    }
    /// The instance if it exists; never creates one.
    static T* Current() {
        const eng::World* world = eng::World::Current();
        const Holder* holder = world ? world->template FindContext<Holder>() : nullptr;
        return holder ? holder->instance.Get() : nullptr;
    }
    static bool HasInstance() { return Current() != nullptr; }

    /// No effect here; a manager with a start step declares its own `Startup`.
    void Startup() {}
    /// Runs when the instance is deleted or replaced.
    virtual void Dispose() {}

    /// Disposes, forgets the instance and destroys the object carrying this component (at the
    /// end of the frame). The next `Instance()` makes a fresh one.
    void Delete() {
        Dispose();
        if (Current() == static_cast<T*>(this)) Slot().Reset();
        eng::Object::Destroy(&GetGameObject());
    }
    /// Deletes the current instance, if any.
    static void DeleteInstance() {
        if (T* current = Current()) current->Delete();
    }

    /// Replaces this component by a U (deriving from T) on the same object, unless the
    /// instance already is exactly a U. This component is destroyed at the end of the frame.
    template <class U>
    U& Override() {
        static_assert(std::is_base_of_v<T, U>, "Override: U must derive from T");
        if (T* current = Current(); current && typeid(*current) == typeid(U)) return static_cast<U&>(*current);
        Dispose();
        Slot().Reset();
        eng::GameObject& go = GetGameObject();
        eng::Object::Destroy(this);
        U* replacement = go.AddComponent<U>();
        Slot() = replacement;
        return *replacement;
    }

    /// The creation hook: becomes the instance if there is none, then runs `Init`.
    void Awake() final {
        eng::Ref<T>& instance = Slot();
        if (!instance) instance = static_cast<T*>(this);
        Init();
    }

protected:
    MonoSingleton() = default;
    /// Runs once, when the component is created (its object first active).
    virtual void Init() {}

private:
    /// The world's context holding its T.
    struct Holder {
        eng::Ref<T> instance;
    };
    static eng::Ref<T>& Slot() { return SingletonWorld::Require(typeid(T)).template Context<Holder>().instance; }
};

}  // namespace Korvane
