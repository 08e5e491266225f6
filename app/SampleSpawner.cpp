/*
 * Runs an endless routine, started once, that adds crates as children of this object. The child
 * count is the only record of how many are alive, so a crate that its SampleFaller destroys frees
 * a place by itself.
 */
#include "app/SampleSpawner.h"

#include <fmt/format.h>

#include "app/SampleFaller.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/MeshFilter.h"
#include "engine/core/MeshRenderer.h"
#include "engine/core/Random.h"

namespace korvane_app {

void SampleSpawner::Reflect(eng::Reflector& r) {
    r.Field("interval", &SampleSpawner::interval);
    r.Field("radius", &SampleSpawner::radius);
    r.Field("maxAlive", &SampleSpawner::maxAlive);
    r.Field("lifetime", &SampleSpawner::lifetime);
    r.Field("bob", &SampleSpawner::bob);
    r.Field("crateMaterials", &SampleSpawner::crateMaterials);
}

void SampleSpawner::Start() { StartRoutine(SpawnLoop()); }

eng::Routine SampleSpawner::SpawnLoop() {
    for (;;) {
        // Waiting comes first so that the continue below also passes through it; otherwise a full
        // spawner would loop without ever yielding.
        co_await eng::Wait::Seconds{interval > 0.f ? interval : 0.1f};
        if (GetTransform().ChildCount() >= maxAlive) continue;
        eng::GameObject* crate = eng::GameObject::Create(fmt::format("Crate {}", ++m_spawned), &GetTransform());
        const eng::Vector2 p = eng::Random::PointInCircle() * radius;
        // The circle is laid flat: its y becomes the local z, at height 2.
        crate->GetTransform().SetLocalPosition({p.x, 2.f, p.y});
        crate->GetTransform().SetLocalEulerAngles({0.f, eng::Random::Range(0.f, 360.f), 0.f});
        auto* faller = crate->AddComponent<SampleFaller>();
        // A lifetime of 3 gives crates 1.5 to 4.5 seconds.
        faller->lifetime = lifetime * eng::Random::Range(0.5f, 1.5f);
        faller->bob = bob;
        // Something to see in a window; the null renderer ignores it headless.
        crate->GetTransform().SetLocalScale({0.8f, 0.8f, 0.8f});
        crate->AddComponent<eng::MeshFilter>()->primitive = eng::PrimitiveType::Cube;
        auto* look = crate->AddComponent<eng::MeshRenderer>();
        // m_spawned was already raised, so with three materials the crates take indices 1, 2, 0.
        if (!crateMaterials.empty()) look->material = crateMaterials[static_cast<std::size_t>(m_spawned) % crateMaterials.size()];
    }
}

}  // namespace korvane_app
