/*
 * Maintains one world's lists of live render components and steps its particle systems after each
 * update. The lists hold raw pointers and own nothing, so a component has to be removed before it
 * is destroyed. Cameras, lights, settings and particle systems keep their order and are found by
 * linear search, while renderers give up order for removal in constant time.
 */
#include "engine/core/RenderRegistry.h"

#include <algorithm>

#include "engine/core/ParticleSystem.h"
#include "engine/core/Renderer.h"
#include "engine/core/World.h"

namespace eng {

namespace {
template <class T>
void AddOnce(std::vector<T*>& list, T& item) {
    // A repeated Add leaves the item at its first position.
    if (std::find(list.begin(), list.end(), &item) == list.end()) list.push_back(&item);
}
template <class T>
void RemoveKeepOrder(std::vector<T*>& list, T& item) {
    // Erasing shifts later items down instead of swapping, because order carries meaning:
    // Settings() returns the front entry. An absent item is ignored.
    auto it = std::find(list.begin(), list.end(), &item);
    if (it != list.end()) list.erase(it);
}
}  // namespace

RenderRegistry& RenderRegistry::Of(World& world) {
    if (RenderRegistry* existing = world.GetSystem<RenderRegistry>()) return *existing;
    return world.AddSystem<RenderRegistry>();
}

RenderRegistry* RenderRegistry::Find(const World& world) { return world.GetSystem<RenderRegistry>(); }

void RenderRegistry::SetScreenSize(int w, int h) {
    // Keeps both sides at 1 or more, so an aspect ratio never divides by zero.
    m_screenWidth = std::max(1, w);
    m_screenHeight = std::max(1, h);
}

void RenderRegistry::AfterUpdate(World& world) {
    const TimeState& clock = world.Clock();
    // Index loop: a particle system's simulation never adds or removes systems, but be safe
    // against a list that shrinks.
    for (std::size_t i = 0; i < m_particles.size(); ++i) {
        ParticleSystem& p = *m_particles[i];
        p.Simulate(p.useUnscaledTime ? clock.unscaledDeltaTime : clock.deltaTime);
    }
}

void RenderRegistry::Add(Camera& camera) { AddOnce(m_cameras, camera); }
void RenderRegistry::Remove(Camera& camera) { RemoveKeepOrder(m_cameras, camera); }
void RenderRegistry::Add(Light& light) { AddOnce(m_lights, light); }
void RenderRegistry::Remove(Light& light) { RemoveKeepOrder(m_lights, light); }
void RenderRegistry::Add(RenderSettings& settings) { AddOnce(m_settings, settings); }
void RenderRegistry::Remove(RenderSettings& settings) { RemoveKeepOrder(m_settings, settings); }
void RenderRegistry::Add(ParticleSystem& particles) { AddOnce(m_particles, particles); }
void RenderRegistry::Remove(ParticleSystem& particles) { RemoveKeepOrder(m_particles, particles); }

// Renderers are many and come and go often: swap-remove through the index each one keeps.
void RenderRegistry::Add(Renderer& renderer) {
    // An index of 0 or more means already listed, which makes a second Add a no-op without a
    // search.
    if (renderer.m_registryIndex >= 0) return;
    renderer.m_registryIndex = static_cast<int>(m_renderers.size());
    m_renderers.push_back(&renderer);
}

void RenderRegistry::Remove(Renderer& renderer) {
    const int index = renderer.m_registryIndex;
    // The pointer comparison rejects a renderer whose index belongs to another registry's list.
    if (index < 0 || index >= static_cast<int>(m_renderers.size()) || m_renderers[index] != &renderer) return;
    Renderer* last = m_renderers.back();
    m_renderers[index] = last;
    // The moved renderer must learn its new position: removing A from [A, B, C] gives [C, B], with
    // C's index going from 2 to 0.
    last->m_registryIndex = index;
    m_renderers.pop_back();
    // Has to come last: when the renderer was itself the final entry, the line that updates `last`
    // has just rewritten its index.
    renderer.m_registryIndex = -1;
}

}  // namespace eng
