/*
 * Drives a component's life cycle from its object's activity and its own enabled flag. RefreshLive
 * turns a change in either into hooks, and RunDestroy ends the cycle. State flags are set before
 * their hooks run, so a hook that calls back in sees the new state.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"

namespace eng {

namespace {
uint64_t g_nextSequence = 1;
}

Component::Component() : m_sequence(g_nextSequence++) {}

Transform& Component::GetTransform() const { return m_gameObject->GetTransform(); }
World& Component::GetWorld() const { return m_gameObject->GetWorld(); }
const std::string& Component::GetName() const { return m_gameObject->GetName(); }
void Component::SetName(std::string name) { m_gameObject->SetName(std::move(name)); }
bool Component::HasTag(std::string_view tag) const { return m_gameObject->HasTag(tag); }

void Component::SetEnabledInternal(bool enabled) {
    if (m_enabled == enabled) return;
    m_enabled = enabled;
    RefreshLive();
}

void Component::RefreshLive() {
    if (m_destroyed) return;
    if (m_gameObject->ActiveInHierarchy() && !m_awake) {
        m_awake = true;
        OnComponentAwake();
        // Awake may destroy this component, and no enable may follow its destroy hook.
        if (m_destroyed) return;
    }
    // Awake may have changed activity or the flag; read both again.
    const bool live = m_gameObject->ActiveInHierarchy() && m_enabled;
    if (live == m_live) return;
    m_live = live;
    if (live)
        OnComponentEnable();
    else
        OnComponentDisable();
}

void Component::RunDestroy() {
    if (m_destroyed) return;
    if (m_live) {
        m_live = false;
        OnComponentDisable();
    }
    // Set before the last two hooks, so a destroy or refresh requested inside them returns at
    // once.
    m_destroyed = true;
    if (m_awake) OnComponentDestroy();
    OnComponentRemoved();
}

}  // namespace eng
