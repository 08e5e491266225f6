#pragma once
#include "game/entity/TargetableObject.h"

namespace Korvane {

/// Lays one land mine two seconds after it is shown, then hides. The mine is a bullet, shown by
/// the bullet library through `SetMineLayer`; without one the launcher hides without a mine,
/// with an error.
class LandMineLauncher : public TargetableObject {
public:
    static constexpr int MineBulletId = 50011;
    static constexpr float LayDelay = 2.f;

    using MineLayer = void (*)(const LandMineLauncher& launcher, int bulletTypeId);
    static void SetMineLayer(MineLayer layer);

    float Timer = LayDelay;

    CampType Camp() const override { return CampType::Enemy; }
    ImpactData GetImpactData() const override { return {CampType::Enemy, 1, 0.f, 0}; }

protected:
    void OnShow(const fw::UserData& userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;

private:
    bool m_laid = false;
};

}  // namespace Korvane
