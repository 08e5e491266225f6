#include "framework/base/FrameworkRoot.h"

#include <algorithm>

#include "engine/core/World.h"
#include "framework/base/FrameworkComponent.h"
#include "framework/base/ITextSource.h"
#include "framework/base/Registry.h"
#include "framework/log/Log.h"

namespace fw {

FrameworkRoot::~FrameworkRoot() {
    if (m_isRoot) Registry::ClearRoot(this);
}

void FrameworkRoot::Awake() {
    m_isRoot = Registry::SetRoot(this);
    if (!m_isRoot) Log::Error("A second FrameworkRoot on '{0}' is ignored.", GetGameObject().GetName());
}

void FrameworkRoot::OnDestroy() {
    if (m_isRoot) Registry::ClearRoot(this);
    m_isRoot = false;
}

void FrameworkRoot::Update() {
    if (m_isRoot) Tick(eng::Time::DeltaTime(), eng::Time::UnscaledDeltaTime());
}

void FrameworkRoot::Rebuild() {
    m_order = Registry::Components();
    std::stable_sort(m_order.begin(), m_order.end(), [](const FrameworkComponent* a, const FrameworkComponent* b) {
        return a->UpdateOrder() < b->UpdateOrder();
    });
    m_orderVersion = Registry::Version();
}

void FrameworkRoot::Tick(float elapseSeconds, float realElapseSeconds) {
    if (m_orderVersion != Registry::Version()) Rebuild();
    const uint64_t version = m_orderVersion;
    for (std::size_t i = 0; i < m_order.size(); ++i) {
        FrameworkComponent* c = m_order[i];
        // A component may leave mid-tick (an unloaded scene destroys at once): check before use.
        if (Registry::Version() != version && !Registry::Contains(c)) continue;
        if (c->IsActiveAndEnabled()) c->OnFrameworkUpdate(elapseSeconds, realElapseSeconds);
    }
}

}  // namespace fw
