/*
 * Sizes a ring to its owner's view radius and recolours its sprites when the owner gains or loses
 * a target. Showing sets the scale to zero and requests the attachment; the attach callback then
 * sets the size, and each update polls the owner through `chariot`. That reference is set only for
 * a parent that implements IViewRangeOwner, so on another parent the ring keeps its zero scale.
 */
#include "game/units/ViewRange.h"

#include <vector>

#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/SpriteRenderer.h"
#include "engine/core/Transform.h"
#include "framework/log/Log.h"
#include "game/entity/EntityExtension.h"

namespace Korvane {

void ViewRange::OnShow(const fw::UserData& userData) {
    Entity::OnShow(userData);
    chariot.Reset();
    m_recolours = 0;
    auto data = std::dynamic_pointer_cast<ViewRangeData>(userData);
    if (!data) {
        fw::Log::Error("View range data is invalid.");
        return;
    }
    // The radius is not known until OnAttachTo runs, so zero scale hides the ring until then.
    GetTransform().SetLocalScale({0.f, 0.f, 0.f});
    EntityExtension::AttachEntity(*this, data->OwnerId, AttachPoint);
}

void ViewRange::OnAttachTo(fw::EntityLogic* parent, eng::Transform* parentTransform, const fw::UserData& userData) {
    Entity::OnAttachTo(parent, parentTransform, userData);
    if (!parent) return;
    GetGameObject().SetName("ViewRange of " + parent->GetGameObject().GetName());
    const auto* owner = dynamic_cast<const IViewRangeOwner*>(parent);
    if (!owner) return;
    chariot = parent;
    GetTransform().SetLocalPosition({0.f, 0.f, 0.f});
    const float radius = owner->ViewRadius();
    GetTransform().SetLocalScale({radius, radius, radius});
    // Start from the other state so the first call paints the ring green.
    hasTarget = true;
    RenderTarget(false);
}

void ViewRange::OnDetachFrom(fw::EntityLogic* parent, const fw::UserData& userData) {
    Entity::OnDetachFrom(parent, userData);
    chariot.Reset();
}

void ViewRange::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    Entity::OnUpdate(elapseSeconds, realElapseSeconds);
    // The cast of a null pointer gives null, so a detached ring skips the poll.
    if (const auto* owner = dynamic_cast<const IViewRangeOwner*>(chariot.Get())) RenderTarget(owner->HasViewTarget());
}

void ViewRange::RenderTarget(bool target) {
    // This runs every frame, so the early return limits the child search to real changes.
    if (target == hasTarget) return;
    hasTarget = target;
    eng::Color color;
    if (!eng::Color::TryParseHtml(target ? TargetColor : NoTargetColor, color)) return;
    std::vector<eng::SpriteRenderer*> sprites;
    GetGameObject().GetComponentsInChildren<eng::SpriteRenderer>(sprites, true);
    for (eng::SpriteRenderer* sprite : sprites) sprite->color = color;
    ++m_recolours;
}

}  // namespace Korvane
