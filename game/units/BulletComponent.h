#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace eng {
class Image;
class Reflector;
class Slider;
class Transform;
}  // namespace eng

namespace Korvane {

class Entity;
class TargetableObject;
class Weapon;

/// The ammunition slots on the player's HP bar: one slot per volley of the player's weapon,
/// full slots lit, and the slot being recharged filling up. Child 0 of `bulletParent` is the
/// slot template (kept inactive); the shown slots are its clones after it, each with a
/// "BulletCharge" slider and a "BulletFull" image.
class BulletComponent final : public eng::Behaviour {
public:
    static void Reflect(eng::Reflector& r);

    eng::Ref<eng::Transform> bulletParent;
    int bulletCount = 0;
    std::vector<eng::Ref<eng::Slider>> bullet_charges;
    std::vector<eng::Ref<eng::Image>> bullet_fulls;
    /// The player's car shown by the bar, or null.
    eng::Ref<TargetableObject> player;
    float oldChargeValue = 1.f;

    /// Follows `target` when it is the player's car, else nothing.
    void Init(Entity* target);
    void ResetBullet(int n);
    void SetBulletCharge(float c);

    void Awake() override;
    void Update() override;

private:
    Weapon* PlayerWeapon() const;
};

}  // namespace Korvane
