/*
 * Holds the live animators and clip players and advances them once per AfterUpdate, animators
 * first. Components join and leave through Add and Remove, and the constructor picks up those that
 * were live earlier. Both lists hold Refs and not owning pointers, so an entry must be resolved
 * before use.
 */
#include "engine/animation/AnimationWorld.h"

#include <algorithm>

#include "engine/animation/Animator.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"

namespace eng {
namespace {

template <class T>
void AddOnce(std::vector<Ref<T>>& list, T& item) {
    // Compares by address, so adding a component twice still advances it once per frame.
    if (std::find(list.begin(), list.end(), &item) == list.end()) list.emplace_back(&item);
}
template <class T>
void RemoveItem(std::vector<Ref<T>>& list, T& item) {
    list.erase(std::remove(list.begin(), list.end(), &item), list.end());
}

}  // namespace

AnimationWorld::AnimationWorld() {
    // Components that went live before this system existed join now.
    World* world = World::Current();
    if (!world) return;
    // Gathers from all scenes before adding anything; the calls for successive roots append to the
    // same two vectors.
    std::vector<Animator*> animators;
    std::vector<ClipPlayer*> players;
    for (const auto& scene : world->Scenes())
        for (GameObject* root : scene->Roots()) {
            root->GetComponentsInChildren<Animator>(animators);
            root->GetComponentsInChildren<ClipPlayer>(players);
        }
    for (Animator* a : animators)
        if (a->IsLive()) Add(*a);
    for (ClipPlayer* p : players)
        if (p->IsLive()) Add(*p);
}

AnimationWorld::~AnimationWorld() = default;

void AnimationWorld::Add(Animator& animator) { AddOnce(m_animators, animator); }
void AnimationWorld::Remove(Animator& animator) { RemoveItem(m_animators, animator); }
void AnimationWorld::Add(ClipPlayer& player) { AddOnce(m_players, player); }
void AnimationWorld::Remove(ClipPlayer& player) { RemoveItem(m_players, player); }

void AnimationWorld::AfterUpdate(World& world) {
    const TimeState& clock = world.Clock();
    // The pass works on a copy because an event handler may add or remove components. One that
    // joins during the pass waits for the next frame; one that dies or is disabled is skipped by
    // the check below. assign reuses the vector's capacity from frame to frame.
    m_animatorPass.assign(m_animators.begin(), m_animators.end());
    for (const Ref<Animator>& ref : m_animatorPass)
        if (Animator* a = ref.Get(); a && a->IsLive()) a->Advance(clock.deltaTime);
    m_playerPass.assign(m_players.begin(), m_players.end());
    for (const Ref<ClipPlayer>& ref : m_playerPass)
        if (ClipPlayer* p = ref.Get(); p && p->IsLive()) p->Advance(p->unscaledTime ? clock.unscaledDeltaTime : clock.deltaTime);
}

}  // namespace eng
