#pragma once
#include <memory>

#include "engine/animation/Animator.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/core/Ref.h"
#include "framework/entity/EntityLogic.h"
#include "game/entity/EntityData.h"

namespace Korvane {

/// The game's base entity logic. At show it takes its `EntityData` and places its object by
/// it: local position and rotation from the record, unit scale, named "[Entity {id}]". A show
/// without an `EntityData` logs "Entity data is invalid." and leaves the entity inert: shown
/// where its template put it, without a record.
class Entity : public fw::EntityLogic {
public:
    /// The record received at show time, or null.
    const std::shared_ptr<EntityData>& GetEntityData() const { return m_EntityData; }
    /// The object's legacy clip player and animator, looked up once at init (either may be null).
    eng::ClipPlayer* CachedAnimation() const { return m_CachedAnimation.Get(); }
    eng::Animator* CachedAnimator() const { return m_CachedAnimator.Get(); }

protected:
    void OnInit(const fw::UserData& userData) override;
    void OnShow(const fw::UserData& userData) override;
    // Hide, recycle, attach, detach and the per-frame update are the framework's.

    std::shared_ptr<EntityData> m_EntityData;

private:
    eng::Ref<eng::ClipPlayer> m_CachedAnimation;
    eng::Ref<eng::Animator> m_CachedAnimator;
};

}  // namespace Korvane
