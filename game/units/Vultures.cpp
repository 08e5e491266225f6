/*
 * Shows vultures and gives their car base a car record instead of the vulture's own.
 */
#include "game/units/Vultures.h"

#include "framework/log/Log.h"
#include "game/core/Constant.h"
#include "game/entity/EntityExtension.h"

namespace Korvane {

void Vultures::Show(std::shared_ptr<VulturesData> data) {
    EntityExtension::ShowEntity<Vultures>("Chariot", Constant::AssetPriority::ChariotAsset, std::move(data));
}

void Vultures::OnShow(const fw::UserData& userData) {
    m_Data = std::dynamic_pointer_cast<VulturesData>(userData);
    // The base is shown first, even when the cast failed, in which case it receives the original
    // user data.
    Chariot::OnShow(m_Data ? fw::UserData(m_Data->ChariotRecord()) : userData);
    if (!m_Data) {
        fw::Log::Error("Vultures Data is invalid.");
        return;
    }
    StartDriving();
}

}  // namespace Korvane
