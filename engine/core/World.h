#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/CallScheduler.h"
#include "engine/core/DispatchList.h"
#include "engine/core/HandleTable.h"
#include "engine/core/Layers.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Random.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/TimeState.h"
#include "engine/core/WorldSystem.h"

namespace eng {

class Behaviour;
class GameObject;
class Object;
class Scene;

/// One running engine instance: its scenes, its clock, its random source, its routines and
/// the behaviours that take part in the frame. `Step` runs one frame in this order:
///   1 systems' BeginFrame (input), then the main-thread queue
///   2 Start of behaviours not yet started, then fixed steps while the scaled accumulator holds a step (at most `maximumCatchUp`
///     seconds per frame): FixedUpdate, systems' FixedStep (physics, contacts), FixedStep waits
///   3 Start of behaviours not yet started    4 Update
///   5 routines resume, scheduled calls fire  6 systems' AfterUpdate (navigation, animation, tweens)
///   7 LateUpdate                             8 systems' Render
///   9 FrameEnd waits, systems' EndFrame, then deferred destruction
/// Behaviours enabled during a phase join the dispatch lists after that phase; destruction is
/// always deferred to phase 9, so nothing disappears under a running loop.
///
/// Static facades (`Time`, `Random`, `Layers`, `GameObject::Create/Find`) use the current world.
class World {
public:
    struct Config {
        uint64_t seed = 0;
        float fixedDeltaTime = 0.02f;
        float maximumCatchUp = 0.33f;
    };

    explicit World(Config config);
    World() : World(Config{}) {}
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World* Current() { return s_current; }
    /// Makes this the world the static facades use. The newest world becomes current on
    /// construction; a destroyed current world leaves none.
    void MakeCurrent();

    /// Runs one frame of `unscaledDelta` real seconds.
    void Step(float unscaledDelta);

    TimeState& Clock() { return m_time; }
    const TimeState& Clock() const { return m_time; }
    RandomSource& Rng() { return m_random; }
    LayerTable& LayerNames() { return m_layers; }
    RoutineScheduler& Routines() { return m_routines; }
    CallScheduler& Calls() { return m_calls; }
    MainThreadQueue& MainThread() { return m_mainThread; }

    // Scenes.
    Scene& CreateScene(std::string name, std::string path = {});
    Scene* ActiveScene() const { return m_activeScene; }
    void SetActiveScene(Scene& scene) { m_activeScene = &scene; }
    Scene* FindScene(std::string_view nameOrPath) const;
    /// Destroys the scene and everything in it now (OnDisable and OnDestroy run). Persistent
    /// objects live in their own scene and are untouched.
    void UnloadScene(Scene& scene);
    const std::vector<std::unique_ptr<Scene>>& Scenes() const { return m_scenes; }
    Scene& PersistentScene();
    void MarkPersistent(GameObject& object);

    // Systems. One of each type; added during a frame phase, a system takes part from the next
    // phase on (GetSystem finds it at once).
    template <class T, class... Args>
    T& AddSystem(Args&&... args) {
        auto system = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *system;
        AddSystem(std::type_index(typeid(T)), std::move(system));
        return ref;
    }
    template <class T>
    T* GetSystem() const {
        for (const auto* list : {&m_systems, &m_pendingSystems})
            for (const auto& s : *list)
                if (s.type == std::type_index(typeid(T))) return static_cast<T*>(s.system.get());
        return nullptr;
    }

    // Per-run state. A context is a plain object of type T that belongs to this world: the
    // framework's component registry, the game entry's slots, the game's singletons and the
    // logger's queue live here, so two worlds in one process share none of them. Created on
    // first use (T must be default-constructible); destroyed after every scene, newest first.
    template <class T>
    T& Context() {
        if (T* existing = FindContext<T>()) return *existing;
        auto holder = std::make_unique<ContextHolder<T>>();
        T& ref = holder->value;
        m_contexts.push_back({std::type_index(typeid(T)), std::move(holder)});
        return ref;
    }
    template <class T>
    T* FindContext() const {
        for (const auto& c : m_contexts)
            if (c.type == std::type_index(typeid(T))) return &static_cast<ContextHolder<T>*>(c.holder.get())->value;
        return nullptr;
    }

    // Destruction.
    void Destroy(Object& object, float delay);
    /// Runs every due destruction now; the frame does this in phase 9.
    void FlushDestroyed();
    /// Tells live behaviours the application is quitting (OnAppQuit).
    void NotifyQuit();

    /// Behaviours currently live (enabled on an active object).
    std::size_t LiveBehaviourCount() const;

private:
    friend class Behaviour;
    friend class GameObject;
    friend class Scene;
    void AddSystem(std::type_index type, std::unique_ptr<WorldSystem> system);
    void OnBehaviourLive(Behaviour& behaviour);
    void OnBehaviourDead(Behaviour& behaviour);
    void QueueStart(Behaviour& behaviour);

    void RunStart();
    void RunSystems(void (WorldSystem::*phase)(World&));
    void RunFixedSteps();
    void DestroyNow(Object& object);

    struct PendingDestroy {
        HandleTable::Handle handle;
        double dueTime;
    };
    struct SystemEntry {
        std::type_index type;
        std::unique_ptr<WorldSystem> system;
    };
    struct ContextBase {
        virtual ~ContextBase() = default;
    };
    template <class T>
    struct ContextHolder final : ContextBase {
        T value{};
    };
    struct ContextEntry {
        std::type_index type;
        std::unique_ptr<ContextBase> holder;
    };

    static World* s_current;
    World* m_previous = nullptr;
    TimeState m_time;
    float m_accumulator = 0.f;
    RandomSource m_random;
    LayerTable m_layers;
    RoutineScheduler m_routines;
    CallScheduler m_calls;
    MainThreadQueue m_mainThread;

    std::vector<std::unique_ptr<Scene>> m_scenes;
    Scene* m_activeScene = nullptr;
    Scene* m_persistentScene = nullptr;
    std::vector<SystemEntry> m_systems;
    std::vector<SystemEntry> m_pendingSystems;  // added while a phase ran over m_systems
    int m_systemsIterating = 0;
    std::vector<ContextEntry> m_contexts;

    DispatchList m_live;  // every live behaviour
    DispatchList m_fixedUpdate;
    DispatchList m_update;
    DispatchList m_lateUpdate;
    std::vector<HandleTable::Handle> m_startQueue;
    std::vector<HandleTable::Handle> m_startRunning;
    std::vector<PendingDestroy> m_pendingDestroy;
    std::vector<HandleTable::Handle> m_destroyNow;
};

/// Static access to the current world's clock.
struct Time {
    /// Scaled frame time; inside FixedUpdate and physics the fixed step length.
    static float DeltaTime();
    static float UnscaledDeltaTime();
    static float FixedDeltaTime();
    static void SetFixedDeltaTime(float seconds);
    /// Scaled seconds since start, rounded to float; the clock itself sums in double
    /// (World::Clock().time), which is what run limits and reports read.
    static float GetTime();
    static float UnscaledTime();
    static int FrameCount();
    static float GetTimeScale();
    static void SetTimeScale(float scale);
};

}  // namespace eng
