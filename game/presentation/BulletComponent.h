#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "game/entity/TargetableObject.h"

namespace eng {
class Reflector;
class Transform;
}  // namespace eng

namespace Korvane {

/// The ammo slots on the player's HP bar: one slot per round of the car's weapon, each with a
/// charge slider ("BulletCharge") and a full mark ("BulletFull"), cloned from child 0 of
/// `bulletParent`.
///
/// The bar knows only targetable objects; the weapon state comes from the unit library
/// through `SetChargeReader`: given the bar's target, the reader says whether it is the
/// player's car with a weapon and, if so, its ammo count and charge (0..1). Without a reader,
/// or for any other target, the slots stay as they are. `ResetBullet` and `SetBulletCharge`
/// may also be driven directly.
class BulletComponent final : public eng::Behaviour {
public:
    using ChargeReader = bool (*)(const TargetableObject& target, int& maxAmmo, float& chargedValue);
    /// The unit library's reader (a plain function, the same for every world): a seam, because
    /// the weapons live in the units library, above this one.
    static void SetChargeReader(ChargeReader reader);

    static void Reflect(eng::Reflector& r);

    eng::Ref<eng::Transform> bulletParent;
    /// Slots shown.
    int bulletCount = 0;
    std::vector<eng::Ref<eng::Slider>> bullet_charges;
    std::vector<eng::Ref<eng::Image>> bullet_fulls;
    float oldChargeValue = 0.f;

    /// The bar's new owner.
    void Init(TargetableObject* target);
    TargetableObject* Target() const { return m_target.Get(); }

    /// Shows `n` slots, all full.
    void ResetBullet(int n);
    /// Fills the slots to `charge` (0..1 of all slots): the slots below the current one full,
    /// the current one partly, the rest empty.
    void SetBulletCharge(float charge);

    void Awake() override;
    void Update() override;

private:
    eng::Ref<TargetableObject> m_target;
};

}  // namespace Korvane
