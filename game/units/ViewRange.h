#pragma once
#include "engine/core/Ref.h"
#include "game/entity/Entity.h"

namespace Korvane {

/// What a view ring needs from the car it sits on: the weapon's view radius and whether the
/// car holds a target. The car library implements it; the ring stays still on anything else.
class IViewRangeOwner {
public:
    virtual ~IViewRangeOwner() = default;
    virtual float ViewRadius() const = 0;
    virtual bool HasViewTarget() const = 0;
};

/// The record of a view ring: the entity it is attached to.
class ViewRangeData : public EntityData {
public:
    ViewRangeData(int32_t entityId, int32_t typeId, int32_t ownerId) : EntityData(entityId, typeId), OwnerId(ownerId) {}
    int32_t OwnerId;
};

/// A ring under a car showing its view radius, red while the car holds a target, green
/// otherwise.
class ViewRange : public Entity {
public:
    static constexpr const char* AttachPoint = "Weapon Point";
    static constexpr const char* TargetColor = "#AE0400";
    static constexpr const char* NoTargetColor = "#17FF2D";

    /// The colour now shown (true: red).
    bool HasTarget() const { return hasTarget; }
    /// Recolours the ring when `target` differs from what it shows.
    void RenderTarget(bool target);
    /// Sprite recolours since the show (each changes every sprite once).
    int RecolourCount() const { return m_recolours; }

protected:
    void OnShow(const fw::UserData& userData) override;
    void OnAttachTo(fw::EntityLogic* parent, eng::Transform* parentTransform, const fw::UserData& userData) override;
    void OnDetachFrom(fw::EntityLogic* parent, const fw::UserData& userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;

private:
    eng::Ref<fw::EntityLogic> chariot;
    bool hasTarget = false;
    int m_recolours = 0;
};

}  // namespace Korvane
