#pragma once
// Enemy cars: cars of camp Enemy an NPC drives (see NPCChariot.h), shown with an
// `EnemyChariotData`.

#include <memory>

#include "game/units/EnemyChariotData.h"
#include "game/units/NPCChariot.h"

namespace Korvane {

class EnemyChariot : public NPCChariot {
public:
    EnemyChariotData* GetEnemyData() const { return m_Data.get(); }

protected:
    bool HasRecord() const override { return m_Data != nullptr; }
    void OnShow(const fw::UserData& userData) override;

    std::shared_ptr<EnemyChariotData> m_Data;
};

}  // namespace Korvane
