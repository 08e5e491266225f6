/*
 * Moves a reward pickup from lying still, through flying at the player's car, to being paid and
 * hidden. The trigger contact sets the target, and the per-frame update then closes the gap and
 * pays through the item component. The file also supplies the function through which the item
 * component shows such pickups.
 */
#include "game/units/RewardObject.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "framework/log/Log.h"
#include "game/core/GameEntry.h"
#include "game/entity/EntityExtension.h"
#include "game/units/AwardEffect2.h"
#include "game/units/Effect.h"
#include "game/units/Key.h"
#include "game/units/LandMineLauncher.h"
#include "game/units/ViewRange.h"

namespace Korvane {

void RewardObject::OnShow(const fw::UserData& userData) {
    Entity::OnShow(userData);
    m_Data = std::dynamic_pointer_cast<RewardObjectData>(userData);
    // Every show starts afresh, so a pickup shown again carries over no target, speed or payment
    // from before.
    target.Reset();
    speed = StartSpeed;
    m_paid = false;
    m_warned = false;
    if (!m_Data) fw::Log::Error("Reward object data is invalid.");
}

void RewardObject::OnTriggerEnter(eng::Collider& other) {
    // The first contact wins: while a target is held, another one can't replace it.
    if (!Available() || m_paid || target) return;
    if (other.GetGameObject().GetTag() == "Player") target = &other.GetTransform();
}

void RewardObject::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    Entity::OnUpdate(elapseSeconds, realElapseSeconds);
    eng::Transform* goal = target.Get();
    if (!goal || m_paid) return;
    eng::Transform& self = GetTransform();
    const eng::Vector3 gap = goal->GetPosition() - self.GetPosition();
    if (gap.Magnitude() < PayDistance) {
        ItemComponent* items = GameEntry::ItemComponent();
        if (!items) {
            // Paying nowhere would lose the reward: keep it next to the car until there is an
            // item component to pay through.
            if (!m_warned) fw::Log::Error("Reward {0} can not be paid: there is no item component.", Id());
            // Limits the error to one per show, since this branch runs again each frame while the
            // pickup waits in range.
            m_warned = true;
            return;
        }
        target.Reset();
        // Set ahead of the payment and the hide, so further updates and contacts return early and
        // can't pay twice.
        m_paid = true;
        if (m_Data) items->OnGetItem(m_Data->RewardItem);
        EntityExtension::HideEntity(*this);
        return;
    }
    speed += elapseSeconds * Acceleration;
    // The gap is not normalized, so each frame covers a share of the remaining distance. On a
    // first frame of 0.02 s, speed becomes 5.1 and the share 0.102: 1.02 units of a gap of 10.
    self.SetPosition(self.GetPosition() + gap * (speed * elapseSeconds));
}

void ShowRewardObjectFor(const ItemComponent::RewardItem& item, eng::Vector3 position, eng::Quaternion rotation,
                         int serialId) {
    auto data = std::make_shared<RewardObjectData>(serialId, item.entityID);
    data->SetPosition(position);
    data->SetRotation(rotation);
    data->RewardItem = item;
    EntityExtension::ShowRewardObject<RewardObject>(data);
}

void RegisterPickupComponents(eng::ComponentRegistry& registry) {
    registry.Register<Effect>("Effect");
    registry.Register<AwardEffect2>("AwardEffect2");
    registry.Register<RewardObject>("RewardObject");
    registry.Register<Key>("Key");
    registry.Register<ViewRange>("ViewRange");
    registry.Register<LandMineLauncher>("LandMineLauncher");
    ItemComponent::SetRewardObjectShower(&ShowRewardObjectFor);
}

}  // namespace Korvane
