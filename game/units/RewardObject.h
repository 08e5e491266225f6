#pragma once
#include <memory>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/entity/Entity.h"
#include "game/units/RewardObjectData.h"

namespace eng {
class ComponentRegistry;
}

namespace Korvane {

/// A reward pickup: once the player's car touches its trigger it flies at the car, faster
/// every frame, and pays when it is within `PayDistance`. It pays once per show: later contacts
/// are ignored, and so is anything after the payment while the hide completes.
class RewardObject : public Entity {
public:
    static constexpr float StartSpeed = 5.f;
    static constexpr float Acceleration = 5.f;
    static constexpr float PayDistance = 1.5f;

    const std::shared_ptr<RewardObjectData>& Data() const { return m_Data; }
    /// The transform it flies to, or null.
    eng::Transform* Target() const { return target.Get(); }
    float Speed() const { return speed; }
    bool Paid() const { return m_paid; }

    void OnTriggerEnter(eng::Collider& other) override;

protected:
    void OnShow(const fw::UserData& userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;

private:
    std::shared_ptr<RewardObjectData> m_Data;
    eng::Ref<eng::Transform> target;
    float speed = StartSpeed;
    bool m_paid = false;
    bool m_warned = false;
};

/// Shows a reward pickup for `item` (the item component's show operation).
void ShowRewardObjectFor(const ItemComponent::RewardItem& item, eng::Vector3 position, eng::Quaternion rotation,
                         int serialId);

/// Registers the pickups, keys, effects and the view ring ("Effect", "AwardEffect2",
/// "RewardObject", "Key", "ViewRange", "LandMineLauncher") and gives the item component its show operation.
void RegisterPickupComponents(eng::ComponentRegistry& registry);

}  // namespace Korvane
