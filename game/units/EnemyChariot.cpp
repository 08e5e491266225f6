/*
 * Starts an enemy car driving once the base show has run and the record proves to be an
 * EnemyChariotData.
 */
#include "game/units/EnemyChariot.h"

#include "framework/log/Log.h"

namespace Korvane {

void EnemyChariot::OnShow(const fw::UserData& userData) {
    Chariot::OnShow(userData);
    m_Data = std::dynamic_pointer_cast<EnemyChariotData>(userData);
    if (!m_Data) {
        fw::Log::Error("Enemy Chariot data is invalid.");
        return;
    }
    StartDriving();
}

}  // namespace Korvane
