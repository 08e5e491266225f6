/*
 * Drives an engine instance frame by frame and owns its scenes, systems, clock and deferred
 * destruction. Step advances the clock, then runs starts, fixed steps, updates, routines, late
 * updates and rendering in a set order, and destroys due objects last. Behaviours enter the hook
 * lists when they go live but receive update hooks only after RunStart has started them. Start and
 * destroy queues hold handles, resolved at the moment of use, so an entry may outlive its object.
 * The Time functions read the clock of whichever world is current.
 */
#include "engine/core/World.h"

#include <algorithm>
#include <cmath>

#include <spdlog/spdlog.h>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

namespace eng {

World* World::s_current = nullptr;

World::World(Config config) : m_random(config.seed), m_routines(m_time), m_calls(m_time) {
    // A zero, negative or NaN step falls back to 0.02, since RunFixedSteps divides by this value.
    m_time.fixedDeltaTime = config.fixedDeltaTime > 0.f ? config.fixedDeltaTime : 0.02f;
    m_time.maximumCatchUp = config.maximumCatchUp;
    Scene& scene = CreateScene("Untitled");
    scene.Activate();
    MakeCurrent();
}

World::~World() {
    // Scenes go first, with their hooks, while every system they talk to still exists.
    m_routines.StopEverything();
    while (!m_scenes.empty()) UnloadScene(*m_scenes.back());
    // Stopped a second time because hooks run while unloading may have started new routines.
    m_routines.StopEverything();
    // A context may refer to an older one (the singletons to the registry): newest first.
    while (!m_contexts.empty()) m_contexts.pop_back();
    // Only the current world clears the globals, so destroying another one leaves the current
    // world and its random source in place.
    if (s_current == this) {
        s_current = nullptr;
        eng::Random::SetSource(nullptr);
    }
}

void World::MakeCurrent() {
    s_current = this;
    eng::Random::SetSource(&m_random);
}

// ---- frame -------------------------------------------------------------------------------

void World::Step(float unscaledDelta) {
    // With several worlds, each must become current before its hooks run, or Time and Random would
    // serve another world.
    if (s_current != this) MakeCurrent();
    if (!(unscaledDelta >= 0.f)) unscaledDelta = 0.f;  // also rejects NaN
    m_time.unscaledDeltaTime = unscaledDelta;
    m_time.deltaTime = unscaledDelta * m_time.timeScale;
    m_time.time += m_time.deltaTime;
    m_time.unscaledTime += unscaledDelta;
    ++m_time.frameCount;

    RunSystems(&WorldSystem::BeginFrame);
    m_mainThread.Drain();

    // Start also runs before the fixed steps, so a behaviour's first FixedUpdate follows its Start.
    RunStart();
    RunFixedSteps();
    // Catches behaviours that went live during the fixed steps, so their Start still precedes this
    // frame's Update.
    RunStart();
    m_update.ForEach([](Behaviour& b) {
        // OnBehaviourLive lists a behaviour at once, so it can be in the list before its Start has
        // run.
        if (b.m_started) b.Update();
    });
    m_routines.ResumeFrame();
    m_calls.Fire();
    RunSystems(&WorldSystem::AfterUpdate);
    m_lateUpdate.ForEach([](Behaviour& b) {
        if (b.m_started) b.LateUpdate();
    });
    RunSystems(&WorldSystem::Render);
    m_routines.ResumeFrameEnd();
    RunSystems(&WorldSystem::EndFrame);
    // Last in the frame, so objects with a pending destroy stay valid through rendering and the
    // end-of-frame routines.
    FlushDestroyed();
}

void World::RunFixedSteps() {
    const float step = m_time.fixedDeltaTime;
    m_accumulator += m_time.deltaTime;
    // 0.33 / 0.02 gives 16 steps. The small addend keeps a ratio just under a whole number from
    // losing a step, and at least one step is allowed even if the cap is shorter than a step.
    const int maxSteps = std::max(1, static_cast<int>(std::floor(m_time.maximumCatchUp / step + 1e-3f)));
    // A frame of exactly one step must give exactly one step despite float drift.
    const float epsilon = step * 1e-3f;
    int steps = 0;
    while (m_accumulator + epsilon >= step && steps < maxSteps) {
        m_accumulator -= step;
        ++steps;
        // Saved because deltaTime holds the step length while fixed hooks run; Update needs the
        // frame's own value back.
        const float frameDelta = m_time.deltaTime;
        m_time.fixedTime += step;
        m_time.deltaTime = step;
        m_time.inFixedStep = true;
        m_fixedUpdate.ForEach([](Behaviour& b) {
            if (b.m_started) b.FixedUpdate();
        });
        RunSystems(&WorldSystem::FixedStep);
        m_routines.ResumeFixedStep();
        m_time.inFixedStep = false;
        m_time.deltaTime = frameDelta;
    }
    // Past the catch-up cap the backlog is dropped rather than carried into later frames.
    if (m_accumulator >= step) m_accumulator = std::fmod(m_accumulator, step);
    // The epsilon can let a step run slightly early, which leaves a tiny negative remainder.
    if (m_accumulator < 0.f) m_accumulator = 0.f;
}

void World::RunStart() {
    while (!m_startQueue.empty()) {
        // Swapping lets Start queue further behaviours without disturbing this iteration; the
        // outer loop starts them in the same call.
        m_startRunning.swap(m_startQueue);
        for (HandleTable::Handle handle : m_startRunning) {
            auto* b = static_cast<Behaviour*>(HandleTable::Instance().Resolve(handle));
            if (!b) continue;
            // Cleared before the checks, so a behaviour skipped here can be queued again by
            // OnBehaviourLive.
            b->m_queuedForStart = false;
            // One disabled before its Start is queued again when it comes back.
            if (b->m_started || !b->IsLive()) continue;
            // Set before the call, so a behaviour that is disabled and enabled again inside its
            // own Start is not queued twice.
            b->m_started = true;
            b->Start();
        }
        m_startRunning.clear();
    }
}

void World::OnBehaviourLive(Behaviour& behaviour) {
    if (!behaviour.m_started && !behaviour.m_queuedForStart) {
        behaviour.m_queuedForStart = true;
        m_startQueue.push_back(behaviour.GetHandle());
    }
    const uint64_t seq = behaviour.CreationSequence();
    const uint8_t hooks = behaviour.m_hooks;
    // Remembers which lists were used, so OnBehaviourDead removes from exactly those even if
    // m_hooks has changed since.
    behaviour.m_listedHooks = hooks;
    m_live.Add(behaviour, seq);
    if (hooks & HookFixedUpdate) m_fixedUpdate.Add(behaviour, seq);
    if (hooks & HookUpdate) m_update.Add(behaviour, seq);
    if (hooks & HookLateUpdate) m_lateUpdate.Add(behaviour, seq);
}

void World::OnBehaviourDead(Behaviour& behaviour) {
    const uint64_t seq = behaviour.CreationSequence();
    const uint8_t hooks = behaviour.m_listedHooks;
    behaviour.m_listedHooks = 0;
    m_live.Remove(behaviour, seq);
    if (hooks & HookFixedUpdate) m_fixedUpdate.Remove(behaviour, seq);
    if (hooks & HookUpdate) m_update.Remove(behaviour, seq);
    if (hooks & HookLateUpdate) m_lateUpdate.Remove(behaviour, seq);
}

std::size_t World::LiveBehaviourCount() const { return m_live.Count(); }

void World::NotifyQuit() {
    m_live.ForEach([](Behaviour& b) { b.OnAppQuit(); });
}

// ---- scenes ------------------------------------------------------------------------------

Scene& World::CreateScene(std::string name, std::string path) {
    // Each scene has its own allocation, so references to it stay valid when the vector grows.
    m_scenes.push_back(std::make_unique<Scene>(*this, std::move(name), std::move(path)));
    Scene& scene = *m_scenes.back();
    if (!m_activeScene) m_activeScene = &scene;
    return scene;
}

Scene* World::FindScene(std::string_view nameOrPath) const {
    for (const auto& s : m_scenes)
        if (s->GetName() == nameOrPath || s->GetPath() == nameOrPath) return s.get();
    return nullptr;
}

void World::UnloadScene(Scene& scene) {
    scene.DestroyAllNow();
    if (m_persistentScene == &scene) m_persistentScene = nullptr;
    // Searched only after DestroyAllNow, because hooks run there may add or remove scenes and
    // invalidate an earlier iterator.
    auto it = std::find_if(m_scenes.begin(), m_scenes.end(), [&](const auto& s) { return s.get() == &scene; });
    if (it == m_scenes.end()) return;
    m_scenes.erase(it);
    if (m_activeScene == &scene) {
        m_activeScene = nullptr;
        // Prefers the first ordinary scene; the persistent one becomes active only when nothing
        // else is left.
        for (const auto& s : m_scenes)
            if (s.get() != m_persistentScene) {
                m_activeScene = s.get();
                break;
            }
        if (!m_activeScene && !m_scenes.empty()) m_activeScene = m_scenes.front().get();
    }
}

Scene& World::PersistentScene() {
    if (!m_persistentScene) {
        Scene* previousActive = m_activeScene;
        m_persistentScene = &CreateScene("DontDestroyOnLoad");
        m_persistentScene->Activate();
        // Creating this scene on first use must not change the active scene. If none was active,
        // CreateScene has already chosen this one.
        if (previousActive) m_activeScene = previousActive;
    }
    return *m_persistentScene;
}

void World::MarkPersistent(GameObject& object) {
    // The whole tree moves through its root, because a child shares its parent's scene.
    Transform& root = object.GetTransform().Root();
    GameObject& rootObject = root.GetGameObject();
    Scene& target = PersistentScene();
    if (rootObject.GetScene() == &target) return;
    auto& roots = rootObject.GetScene()->m_roots;
    roots.erase(std::find(roots.begin(), roots.end(), &root));
    rootObject.SetSceneRecursive(&target);
    target.m_roots.push_back(&root);
    rootObject.RefreshActive();
}

// ---- systems -----------------------------------------------------------------------------

void World::RunSystems(void (WorldSystem::*phase)(World&)) {
    // A counter rather than a flag, so that a nested phase does not merge pending systems while an
    // outer loop still iterates. A system added during a phase misses that phase.
    ++m_systemsIterating;
    for (auto& entry : m_systems) (entry.system.get()->*phase)(*this);
    if (--m_systemsIterating == 0 && !m_pendingSystems.empty()) {
        // Systems added during the phase (a component creating its system on first use) join now.
        auto pending = std::move(m_pendingSystems);
        m_pendingSystems.clear();
        for (auto& entry : pending) AddSystem(entry.type, std::move(entry.system));
    }
}

void World::AddSystem(std::type_index type, std::unique_ptr<WorldSystem> system) {
    if (m_systemsIterating > 0) {
        m_pendingSystems.push_back(SystemEntry{type, std::move(system)});
        return;
    }
    const int order = system->Order();
    // Systems with equal order run in the order they were added, because upper_bound inserts after
    // them.
    auto at = std::upper_bound(m_systems.begin(), m_systems.end(), order,
                               [](int o, const SystemEntry& e) { return o < e.system->Order(); });
    m_systems.insert(at, SystemEntry{type, std::move(system)});
}

// ---- destruction -------------------------------------------------------------------------

void World::Destroy(Object& object, float delay) {
    object.m_destroyRequested = true;
    // Due in scaled time: a delay of 2 requested at 5 falls due at 7, and a time scale of 0 holds
    // it back. Negative delays count as 0.
    m_pendingDestroy.push_back({object.GetHandle(), m_time.time + std::max(0.f, delay)});
}

void World::FlushDestroyed() {
    if (m_pendingDestroy.empty()) return;
    for (;;) {
        m_destroyNow.clear();
        std::erase_if(m_pendingDestroy, [&](const PendingDestroy& p) {
            if (p.dueTime > m_time.time) return false;
            m_destroyNow.push_back(p.handle);
            return true;
        });
        if (m_destroyNow.empty()) return;
        // Hooks below may queue more; the loop picks those up in the same flush.
        const std::vector<HandleTable::Handle> batch = m_destroyNow;
        // An earlier entry may have taken a later one with it, such as a child under its parent;
        // that handle no longer resolves.
        for (HandleTable::Handle handle : batch)
            if (Object* object = HandleTable::Instance().Resolve(handle)) DestroyNow(*object);
    }
}

namespace {
// Lists parents before their children; DestroyNow walks the list backwards to free children first.
void CollectSubtree(GameObject& go, std::vector<GameObject*>& out) {
    out.push_back(&go);
    for (int i = 0; i < go.ChildCount(); ++i) CollectSubtree(*go.GetChildObject(i), out);
}
}  // namespace

void World::DestroyNow(Object& object) {
    if (auto* component = dynamic_cast<Component*>(&object)) {
        component->GetGameObject().RemoveComponentNow(component);
        return;
    }
    auto* go = dynamic_cast<GameObject*>(&object);
    if (!go || go->m_dying) return;
    // OnDisable for the live part of the subtree, then OnDestroy, then the objects go.
    go->m_dying = true;
    go->RefreshActive();
    std::vector<GameObject*> subtree;
    CollectSubtree(*go, subtree);
    // Components are visited by index with the size read again each turn, so a hook that adds one
    // does not break the loop.
    for (GameObject* member : subtree)
        for (std::size_t i = 0; i < member->m_components.size(); ++i) member->m_components[i]->RunDestroy();
    // Hooks may have moved things; collect again before unlinking.
    subtree.clear();
    CollectSubtree(*go, subtree);
    Transform& t = go->GetTransform();
    auto& siblings = t.SiblingList();
    siblings.erase(std::find(siblings.begin(), siblings.end(), &t));
    t.m_parent = nullptr;
    for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) {
        GameObject* member = *it;
        // The children were freed in earlier turns, so these pointers must be dropped before the
        // object itself goes.
        member->m_transform->m_children.clear();
        std::unique_ptr<GameObject> owned = member->GetScene()->Release(member);
        owned.reset();
    }
}

// ---- Time facade -------------------------------------------------------------------------

namespace {
// Without a current world, getters see the defaults and setters change only this fallback, which
// no world takes over.
TimeState& CurrentClock() {
    static TimeState fallback;
    World* world = World::Current();
    return world ? world->Clock() : fallback;
}
}  // namespace

float Time::DeltaTime() { return CurrentClock().deltaTime; }
float Time::UnscaledDeltaTime() { return CurrentClock().unscaledDeltaTime; }
float Time::FixedDeltaTime() { return CurrentClock().fixedDeltaTime; }
void Time::SetFixedDeltaTime(float seconds) {
    // Ignores zero, negative and NaN values to keep the step length above 0.
    if (seconds > 0.f) CurrentClock().fixedDeltaTime = seconds;
}
// Narrowed only on reading; near 1,000,000 s a float resolves steps of just 0.0625 s.
float Time::GetTime() { return static_cast<float>(CurrentClock().time); }
float Time::UnscaledTime() { return static_cast<float>(CurrentClock().unscaledTime); }
int Time::FrameCount() { return CurrentClock().frameCount; }
float Time::GetTimeScale() { return CurrentClock().timeScale; }
// Negative and NaN scales become 0. The frame's deltaTime is already computed, so a change takes
// effect in the next Step.
void Time::SetTimeScale(float scale) { CurrentClock().timeScale = scale >= 0.f ? scale : 0.f; }

}  // namespace eng
