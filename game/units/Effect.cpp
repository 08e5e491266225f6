#include "game/units/Effect.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "framework/base/ReferencePool.h"
#include "framework/log/Log.h"
#include "game/entity/EntityExtension.h"
#include "game/units/IEffect.h"

namespace Korvane {

std::shared_ptr<EffectData> EffectData::Create(int32_t entityId, int32_t typeId) {
    std::shared_ptr<EffectData> data = fw::ReferencePool::Acquire<EffectData>();
    data->m_Id = entityId;
    data->m_TypeId = typeId;
    return data;
}

void Effect::Show(int typeId, eng::Vector3 position, eng::Quaternion rotation, float keepTime) {
    // Shots and hits show effects all the time: their records come from a pool.
    auto data = EffectData::Create(EntityExtension::GenerateSerialId(), typeId);
    data->SetPosition(position);
    data->SetRotation(rotation);
    data->SetKeepTime(keepTime);
    EntityExtension::ShowEffect(data);
}

IEffect* Effect::FindBehaviour() const {
    return GetGameObject().GetComponent<IEffect>();
}

void Effect::OnShow(const fw::UserData& userData) {
    Entity::OnShow(userData);
    m_EffectData = std::dynamic_pointer_cast<EffectData>(userData);
    m_ElapseSeconds = 0.f;
    m_hideAsked = false;
    if (!m_EffectData) {
        fw::Log::Error("Effect data is invalid.");
        return;
    }
    if (IEffect* behaviour = FindBehaviour()) behaviour->OnActive(*this, *m_EffectData);
}

void Effect::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    Entity::OnUpdate(elapseSeconds, realElapseSeconds);
    m_ElapseSeconds += elapseSeconds;
    // Without a record there is no keep time: the effect stays inert, as every entity shown
    // with the wrong record does. The hide is asked once; it completes in a later update.
    if (!m_EffectData || m_hideAsked || m_ElapseSeconds < m_EffectData->KeepTime()) return;
    m_hideAsked = true;
    EntityExtension::HideEntity(*this);
}

void Effect::OnHide(bool isShutdown, const fw::UserData& userData) {
    Entity::OnHide(isShutdown, userData);
    if (IEffect* behaviour = FindBehaviour()) behaviour->OnInactive();
}

}  // namespace Korvane
