#pragma once
// Effects, pickups, keys and the view ring: the small entities around the combat units.
//
// How this works: an effect is shown with an `EffectData` and hides itself once its frame
// time adds up to the record's keep time; a behaviour on its template (`IEffect`) is told when
// it wakes and sleeps. A reward pickup waits for the player's car to touch its trigger, then
// flies at it faster and faster and pays its reward through the item component when it
// arrives, once per show. A key lies on the map until the player's car (or, for keys that
// allow it, an enemy) touches it; held, it follows its holder; an enemy carrier that dies drops
// it where it died; the player's key opens a locked door it touches. The view ring scales to a
// car's view radius and turns red while the car holds a target.

#include <memory>

#include "engine/core/Quaternion.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "game/entity/Entity.h"
#include "game/units/EffectData.h"

namespace Korvane {

class IEffect;

class Effect : public Entity {
public:
    /// Shows effect `typeId` for `keepTime` seconds at `position` (local to the effect group).
    static void Show(int typeId, eng::Vector3 position, eng::Quaternion rotation, float keepTime);

    /// The record of the current show, or null when it was not an `EffectData`.
    const std::shared_ptr<EffectData>& Data() const { return m_EffectData; }
    /// [Units: s] frame time summed since the show.
    float ElapseSeconds() const { return m_ElapseSeconds; }

protected:
    void OnShow(const fw::UserData& userData) override;
    void OnHide(bool isShutdown, const fw::UserData& userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;

private:
    IEffect* FindBehaviour() const;

    std::shared_ptr<EffectData> m_EffectData;
    float m_ElapseSeconds = 0.f;
    bool m_hideAsked = false;
};

}  // namespace Korvane
