#pragma once
#include <memory>

#include "game/entity/Entity.h"
#include "game/units/LaserData.h"

namespace Korvane {

/// One beam of a weapon in laser mode. It hangs at its weapon's "Fire Point" and is only
/// switched visible and invisible; it deals no damage of its own.
class Laser : public Entity {
public:
    static constexpr const char* AttachPoint = "Fire Point";

    LaserData* GetLaserData() const { return m_Data.get(); }
    void EmitStart() { SetBeamVisible(true); }
    void EmitStop() { SetBeamVisible(false); }
    /// Beams deal no damage of their own.
    void EmitDamage() {}
    bool BeamVisible() const { return m_beamVisible; }

protected:
    void OnShow(const fw::UserData& userData) override;
    void OnAttachTo(fw::EntityLogic* parent, eng::Transform* parentTransform,
                    const fw::UserData& userData) override;

private:
    void SetBeamVisible(bool visible);

    std::shared_ptr<LaserData> m_Data;
    bool m_beamVisible = true;
};

}  // namespace Korvane
