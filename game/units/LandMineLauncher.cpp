/*
 * Counts down after each show, hands the launcher to the registered layer function once, and then
 * asks for its own entity to be hidden.
 */
#include "game/units/LandMineLauncher.h"

#include "engine/core/World.h"
#include "framework/log/Log.h"
#include "game/entity/EntityExtension.h"

namespace Korvane {

namespace {
LandMineLauncher::MineLayer g_layer = nullptr;
}

void LandMineLauncher::SetMineLayer(MineLayer layer) { g_layer = layer; }

void LandMineLauncher::OnShow(const fw::UserData& userData) {
    TargetableObject::OnShow(userData);
    Timer = LayDelay;
    m_laid = false;
}

void LandMineLauncher::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    TargetableObject::OnUpdate(elapseSeconds, realElapseSeconds);
    if (m_laid) return;
    Timer -= eng::Time::DeltaTime();
    if (Timer > 0.f) return;
    // Set before the layer and the hide request run, so another update before the hide takes
    // effect lays no second mine.
    m_laid = true;
    if (g_layer) g_layer(*this, MineBulletId);
    else fw::Log::Error("Mine launcher {0} has no mine to lay: no bullet library is registered.", Id());
    EntityExtension::HideEntity(*this);
}

}  // namespace Korvane
