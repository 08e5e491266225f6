#pragma once
// Vultures: enemy units an NPC drives (see NPCChariot.h), built like enemy cars on a record of
// their own.
//
// How this works: a vulture is shown with a `VulturesData`; its car base gets the record's car
// record (same row, same entity id), so hit effects, grounding, the weapon and the death
// explosion work as for a car. With an `NPCController` on its template it gets a `ChariotAI`
// (patrolling its route or wandering, chasing when its row asks), which the normal game starts
// once play has begun. Nothing in a stage's spawns makes vultures: `Show` places one (tests,
// fixtures, a scene marker).

#include <memory>

#include "game/units/NPCChariot.h"
#include "game/units/VulturesData.h"

namespace Korvane {

class Vultures : public NPCChariot {
public:
    /// Shows a vulture: group "Chariot", the enemy cars' priority.
    static void Show(std::shared_ptr<VulturesData> data);

    VulturesData* GetVulturesData() const { return m_Data.get(); }

protected:
    bool HasRecord() const override { return m_Data != nullptr; }
    void OnShow(const fw::UserData& userData) override;

    std::shared_ptr<VulturesData> m_Data;
};

}  // namespace Korvane
