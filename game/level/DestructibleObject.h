#pragma once
// A breakable prop in a stage: a solid collider (with a physics body) that breaks when a moving
// thing runs into it or a blast reaches it.
//
// How this works: on enable the prop's collider turns solid and its body falls under gravity.
// A contact (trigger or collision) with a collider that has a physics body and is neither
// another prop nor a piece of debris plays the breaking sound at the prop and deals 100
// damage to the destruction package's component on the prop, which shatters it into a debris
// group; a prop without one is simply destroyed. A blast (a bomb's splash) deals the same
// damage. Contacts after the prop has broken do nothing, so a prop is heard breaking once.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "packages/destruction/Destructible.h"

namespace eng {
class Collider;
struct Collision;
class Reflector;
}  // namespace eng

namespace Korvane {

class DestructibleObject : public eng::Behaviour {
public:
    static void Reflect(eng::Reflector& r);

    /// Damage a contact or a blast deals: enough to break any prop.
    static constexpr float BreakDamage = 100.f;

    /// The destruction package's component on this object (may be absent).
    eng::Ref<pkg::Destructible> destructible;

    /// Breaks the prop on contact with `other` unless `other` is another prop, debris, or
    /// has no physics body.
    void HandleCollier(eng::Collider& other);
    /// Breaks the prop by a blast (the package component only).
    void DestroyBySplash();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnTriggerEnter(eng::Collider& other) override { HandleCollier(other); }
    void OnCollisionEnter(const eng::Collision& collision) override;

private:
    bool IsBroken() const;
    void OnDestroyed() {}
};

}  // namespace Korvane
