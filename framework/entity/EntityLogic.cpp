/*
 * Default behaviour of entity logic: the show and hide hooks drive one availability flag and one
 * visibility flag, and the object's active state follows the latter. OnInit has to run before the
 * first OnHide, since it records the layer that OnHide restores. The remaining hooks are empty.
 */
#include "framework/entity/EntityLogic.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflector.h"
#include "framework/entity/Entity.h"
#include "framework/log/Log.h"

namespace fw {

namespace {
void SetLayerRecursively(eng::GameObject& go, int layer) {
    go.SetLayer(layer);
    for (int i = 0, n = go.ChildCount(); i < n; ++i) SetLayerRecursively(*go.GetChildObject(i), layer);
}
}  // namespace

void EntityLogic::Reflect(eng::Reflector& /*r*/) {}

int EntityLogic::Id() const { return m_entity ? m_entity->Id() : 0; }

void EntityLogic::SetVisible(bool visible) {
    if (!m_available) {
        Log::Warning("Entity '{0}' is not available.", GetGameObject().GetName());
        return;
    }
    // Compares with the cached flag, not the object's real active state, so an outside SetActive
    // call is not corrected by repeating the same value.
    if (m_visible == visible) return;
    m_visible = visible;
    GetGameObject().SetActive(visible);
}

void EntityLogic::OnInit(const UserData& /*userData*/) { m_originalLayer = GetGameObject().GetLayer(); }

void EntityLogic::OnRecycle() {}

void EntityLogic::OnShow(const UserData& /*userData*/) {
    m_available = true;
    SetVisible(true);
}

void EntityLogic::OnHide(bool /*isShutdown*/, const UserData& /*userData*/) {
    SetLayerRecursively(GetGameObject(), m_originalLayer);
    // Must come before availability is cleared, because SetVisible refuses with a warning once the
    // entity is unavailable.
    SetVisible(false);
    m_available = false;
}

void EntityLogic::OnAttached(EntityLogic* /*child*/, eng::Transform* /*parentTransform*/, const UserData& /*userData*/) {}

void EntityLogic::OnDetached(EntityLogic* /*child*/, const UserData& /*userData*/) {}

void EntityLogic::OnAttachTo(EntityLogic* /*parent*/, eng::Transform* /*parentTransform*/, const UserData& /*userData*/) {}

void EntityLogic::OnDetachFrom(EntityLogic* /*parent*/, const UserData& /*userData*/) {}

void EntityLogic::OnUpdate(float /*elapseSeconds*/, float /*realElapseSeconds*/) {}

}  // namespace fw
