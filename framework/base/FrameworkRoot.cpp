/*
 * Claims the root slot of its world and ticks that world's registered components in a cached,
 * sorted order. The registry's version number tells when the cache is stale, so the sort is
 * repeated only after a change.
 */
#include "framework/base/FrameworkRoot.h"

#include <algorithm>

#include "engine/core/World.h"
#include "framework/base/FrameworkComponent.h"
#include "framework/base/ITextSource.h"
#include "framework/base/Registry.h"
#include "framework/log/Log.h"

namespace fw {

FrameworkRoot::~FrameworkRoot() {
    if (m_rootOf) Registry::ClearRoot(*m_rootOf, *this);
}

void FrameworkRoot::Awake() {
    eng::World& world = GetGameObject().GetWorld();
    // `m_rootOf` is set only when the slot was won; a refused root keeps null, so its Update does
    // nothing and it won't clear the real root's slot.
    if (Registry::SetRoot(world, *this))
        m_rootOf = &world;
    else
        Log::Error("A second FrameworkRoot on '{0}' is ignored.", GetGameObject().GetName());
}

void FrameworkRoot::OnDestroy() {
    if (m_rootOf) Registry::ClearRoot(*m_rootOf, *this);
    // Reset so the destructor doesn't clear the slot a second time.
    m_rootOf = nullptr;
}

void FrameworkRoot::Update() {
    if (m_rootOf) Tick(eng::Time::DeltaTime(), eng::Time::UnscaledDeltaTime());
}

void FrameworkRoot::Rebuild(const eng::World& world) {
    m_order = Registry::Components(world);
    // A stable sort keeps registration order among components with equal UpdateOrder.
    std::stable_sort(m_order.begin(), m_order.end(), [](const FrameworkComponent* a, const FrameworkComponent* b) {
        return a->UpdateOrder() < b->UpdateOrder();
    });
    m_orderVersion = Registry::Version(world);
}

void FrameworkRoot::Tick(float elapseSeconds, float realElapseSeconds) {
    // The components of this root's own world, whichever world is current.
    const eng::World& world = GetGameObject().GetWorld();
    if (m_orderVersion != Registry::Version(world)) Rebuild(world);
    // While the version stays the same, the registry lookup in the loop is skipped. Components
    // registered during the loop aren't in `m_order` and wait for a later tick.
    const uint64_t version = m_orderVersion;
    for (std::size_t i = 0; i < m_order.size(); ++i) {
        FrameworkComponent* c = m_order[i];
        // A component may leave mid-tick (an unloaded scene destroys at once): check before use.
        if (Registry::Version(world) != version && !Registry::Contains(world, c)) continue;
        if (c->IsActiveAndEnabled()) c->OnFrameworkUpdate(elapseSeconds, realElapseSeconds);
    }
}

}  // namespace fw
