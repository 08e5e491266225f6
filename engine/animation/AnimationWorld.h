#pragma once
// Animation: the per-frame advance of animators (state machines with parameters, transitions
// and events) and clip players (property clips), both in frame phase 6 after navigation.
//
// How this works: Animator and ClipPlayer components join this system while they are live;
// each AfterUpdate advances every animator with scaled time, then every clip player (scaled or
// unscaled); an animator's states may name clips, which it samples onto its object's
// children layer by layer after advancing (articulated figures). Nothing depends on a window
// or a GPU, so headless runs time states, fire events, pose and end clips exactly as windowed
// ones do. Animation events reach game code through
// AnimationEventDispatch (the component registry's named methods by default).

#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/WorldSystem.h"

namespace eng {

class Animator;
class ClipPlayer;

class AnimationWorld final : public WorldSystem {
public:
    static constexpr int SystemOrder = 200;  ///< after NavMeshWorld (100)

    AnimationWorld();
    ~AnimationWorld() override;

    int Order() const override { return SystemOrder; }
    void AfterUpdate(World& world) override;

    void Add(Animator& animator);
    void Remove(Animator& animator);
    void Add(ClipPlayer& player);
    void Remove(ClipPlayer& player);

    std::size_t AnimatorCount() const { return m_animators.size(); }
    std::size_t ClipPlayerCount() const { return m_players.size(); }

private:
    std::vector<Ref<Animator>> m_animators;  // join order
    std::vector<Ref<ClipPlayer>> m_players;
    std::vector<Ref<Animator>> m_animatorPass;  // copies iterated while handlers may change the lists
    std::vector<Ref<ClipPlayer>> m_playerPass;
};

}  // namespace eng
