#pragma once
#include <any>
#include <cstdint>
#include <memory>

#include "game/entity/EntityData.h"

namespace Korvane {

/// The record of a timed visual effect: how long it stays, and anything its behaviour needs.
class EffectData : public EntityData {
public:
    EffectData(int32_t entityId, int32_t typeId) : EntityData(entityId, typeId) {}
    EffectData() : EntityData(0, 0) {}

    /// A pooled record, emptied and given the ids of a new show.
    static std::shared_ptr<EffectData> Create(int32_t entityId, int32_t typeId);
    void Clear() { *this = EffectData(); }

    /// [Units: s] how long the effect stays before it hides itself.
    float KeepTime() const { return m_KeepTime; }
    void SetKeepTime(float seconds) { m_KeepTime = seconds; }

    /// Handed to the effect's behaviour (an award text, say); empty by default.
    std::any ExtraData;

private:
    float m_KeepTime = 3.f;
};

}  // namespace Korvane
