/*
 * Draws ammo as a row of slots cloned under one parent. Each frame the shared reader is asked for
 * the target's ammo count and charge; a new count rebuilds the slots, a new charge moves the
 * sliders and full marks. Child 0 serves as the hidden template, so entry i of the two lists
 * belongs to child i + 1.
 */
#include "game/presentation/BulletComponent.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Reflector.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "game/entity/TargetableObject.h"

namespace Korvane {

namespace {
BulletComponent::ChargeReader g_reader = nullptr;
}

void BulletComponent::SetChargeReader(ChargeReader reader) { g_reader = reader; }

void BulletComponent::Reflect(eng::Reflector& r) { r.Field("bulletParent", &BulletComponent::bulletParent); }

void BulletComponent::Awake() {
    if (eng::Transform* parent = bulletParent.Get(); parent && parent->ChildCount() > 0)
        parent->GetChild(0)->GetGameObject().SetActive(false);
}

void BulletComponent::Init(TargetableObject* target) { m_target = target; }

void BulletComponent::Update() {
    const TargetableObject* target = m_target.Get();
    int maxAmmo = 0;
    float charged = 0.f;
    if (!target || !g_reader || !g_reader(*target, maxAmmo, charged)) return;
    if (bulletCount != maxAmmo) ResetBullet(maxAmmo);
    SetBulletCharge(charged);
}

void BulletComponent::ResetBullet(int n) {
    // Stored even when there is no template to clone, so Update does not come back here every
    // frame.
    bulletCount = n;
    bullet_charges.clear();
    bullet_fulls.clear();
    eng::Transform* parent = bulletParent.Get();
    if (!parent || parent->ChildCount() == 0) return;
    const eng::GameObject& slot = parent->GetChild(0)->GetGameObject();
    while (parent->ChildCount() < n + 1) eng::Object::Instantiate(slot, parent);
    // Surplus clones are hidden and kept for reuse: going from 5 rounds to 3 leaves children 4 and
    // 5 inactive.
    for (int i = 1; i < parent->ChildCount(); ++i) {
        eng::Transform* child = parent->GetChild(i);
        const bool shown = i <= n;
        child->GetGameObject().SetActive(shown);
        if (!shown) continue;
        eng::Transform* charge = child->Find("BulletCharge");
        eng::Transform* full = child->Find("BulletFull");
        bullet_charges.emplace_back(charge ? charge->GetGameObject().GetComponent<eng::Slider>() : nullptr);
        bullet_fulls.emplace_back(full ? full->GetGameObject().GetComponent<eng::Image>() : nullptr);
    }
    for (auto& image : bullet_fulls)
        if (eng::Image* i = image.Get()) i->SetEnabled(true);
    // Matches the full marks just switched on, so a charge of 1 needs no further work.
    oldChargeValue = 1.f;
}

void BulletComponent::SetBulletCharge(float charge) {
    if (charge == oldChargeValue) return;
    oldChargeValue = charge;
    // With 4 slots and a charge of 0.6, filled is 2.4 and k is 2: slots 0 and 1 show their full
    // mark, slot 2 has its slider at 0.4 and slot 3 at 0.
    const float filled = static_cast<float>(bulletCount) * charge;
    const int k = static_cast<int>(std::trunc(filled));
    for (int i = 0; i < static_cast<int>(bullet_charges.size()); ++i) {
        eng::Slider* slider = bullet_charges[static_cast<std::size_t>(i)].Get();
        if (!slider) continue;
        if (i > k) slider->SetValue(0.f);
        else if (i == k) slider->SetValue(filled - static_cast<float>(k));
    }
    for (int i = 0; i < static_cast<int>(bullet_fulls.size()); ++i)
        if (eng::Image* image = bullet_fulls[static_cast<std::size_t>(i)].Get()) image->SetEnabled(i < k);
}

}  // namespace Korvane
