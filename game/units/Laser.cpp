#include "game/units/Laser.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "framework/log/Log.h"
#include "game/entity/EntityExtension.h"

namespace Korvane {

void Laser::OnShow(const fw::UserData& userData) {
    Entity::OnShow(userData);
    m_Data = std::dynamic_pointer_cast<LaserData>(userData);
    if (!m_Data) {
        fw::Log::Error("Laser data is invalid.");
        return;
    }
    SetBeamVisible(false);  // dark until its weapon emits
    EntityExtension::AttachEntity(*this, m_Data->OwnerId(), AttachPoint);
}

void Laser::OnAttachTo(fw::EntityLogic* parent, eng::Transform* parentTransform,
                       const fw::UserData& userData) {
    Entity::OnAttachTo(parent, parentTransform, userData);
    GetGameObject().SetName(fw::Log::Format("Laser of {0}", parent->GetGameObject().GetName()));
}

void Laser::SetBeamVisible(bool visible) {
    m_beamVisible = visible;
    // The beam's look lives in the children, so the logic keeps running while it is dark.
    eng::Transform& self = GetTransform();
    for (int i = 0; i < self.ChildCount(); ++i) self.GetChild(i)->GetGameObject().SetActive(visible);
}

}  // namespace Korvane
