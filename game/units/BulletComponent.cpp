/*
 * Shows the player's ammunition as a row of cloned slots. Init picks the unit to follow, and
 * Update then reads that car's weapon each frame and does nothing while there is none to read.
 * When the weapon's capacity differs from the row, ResetBullet rebuilds the two slot lists first,
 * because SetBulletCharge indexes them to spread one charge fraction over the row.
 */
#include "game/units/BulletComponent.h"

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Reflector.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "game/entity/TargetableObject.h"
#include "game/units/Weapon.h"

namespace Korvane {

void BulletComponent::Reflect(eng::Reflector& r) {
    r.Field("bulletParent", &BulletComponent::bulletParent);
}

void BulletComponent::Init(Entity* target) {
    auto* unit = dynamic_cast<TargetableObject*>(target);
    // The player's car is the one unit of the player's side that carries a bar.
    player = unit && unit->Camp() == CampType::Player ? unit : nullptr;
}

// Looked up afresh on each call, so a weapon that is swapped or hidden is noticed on the next
// frame.
Weapon* BulletComponent::PlayerWeapon() const {
    const TargetableObject* car = player.Get();
    if (!car || !car->Available()) return nullptr;
    Weapon* weapon = car->GetGameObject().GetComponentInChildren<Weapon>();
    return weapon && weapon->Available() ? weapon : nullptr;
}

void BulletComponent::Awake() {
    if (eng::Transform* parent = bulletParent.Get(); parent && parent->ChildCount() > 0)
        parent->GetChild(0)->GetGameObject().SetActive(false);
}

void BulletComponent::Update() {
    const Weapon* weapon = PlayerWeapon();
    if (!weapon) return;
    if (bulletCount != weapon->MaxAmmon()) ResetBullet(weapon->MaxAmmon());
    SetBulletCharge(weapon->ChargedValue);
}

void BulletComponent::ResetBullet(int n) {
    eng::Transform* parent = bulletParent.Get();
    if (!parent || parent->ChildCount() == 0) return;
    // Stored only once a template is known to exist; otherwise the count keeps differing from the
    // weapon's and Update tries again next frame.
    bulletCount = n;
    const eng::GameObject& slot = parent->GetChild(0)->GetGameObject();
    while (parent->ChildCount() < n + 1) eng::Object::Instantiate(slot, parent);
    bullet_charges.clear();
    bullet_fulls.clear();
    for (int i = 1; i < parent->ChildCount(); ++i) {
        eng::Transform* child = parent->GetChild(i);
        // Surplus slots are hidden, not destroyed, so a later, larger capacity reuses them before
        // anything new is cloned.
        if (i > n) {
            child->GetGameObject().SetActive(false);
            continue;
        }
        child->GetGameObject().SetActive(true);
        eng::Transform* charge = child->Find("BulletCharge");
        eng::Transform* full = child->Find("BulletFull");
        // An empty entry is stored when a part is missing, so that index i in both lists still
        // means the same slot.
        bullet_charges.emplace_back(charge ? charge->GetGameObject().GetComponent<eng::Slider>() : nullptr);
        bullet_fulls.emplace_back(full ? full->GetGameObject().GetComponent<eng::Image>() : nullptr);
    }
    for (const auto& image : bullet_fulls)
        if (eng::Image* i = image.Get()) i->SetEnabled(true);
    // Matches the fully lit row just set up: a charge of 1 then needs no redraw, and any other
    // value forces one.
    oldChargeValue = 1.f;
}

// The whole part of count times charge gives the lit slots, and the rest goes to the next slider.
// With 4 slots and a charge of 0.6, filled is 2.4: slots 0 and 1 are lit, slot 2 shows 0.4 and
// slot 3 shows 0. At a charge of 1, k equals the count, so every image is lit and no slider is
// touched.
void BulletComponent::SetBulletCharge(float c) {
    if (c == oldChargeValue) return;
    oldChargeValue = c;
    const float filled = static_cast<float>(bulletCount) * c;
    const int k = static_cast<int>(filled);
    for (int i = 0; i < static_cast<int>(bullet_charges.size()); ++i) {
        eng::Slider* slider = bullet_charges[i].Get();
        if (!slider) continue;
        if (i > k) slider->SetValue(0.f);
        if (i == k) slider->SetValue(filled - static_cast<float>(k));
    }
    for (int i = 0; i < static_cast<int>(bullet_fulls.size()); ++i)
        if (eng::Image* image = bullet_fulls[i].Get()) image->SetEnabled(i < k);
}

}  // namespace Korvane
