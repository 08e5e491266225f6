#pragma once
#include <memory>

#include "game/units/Chariot.h"
#include "game/units/EnemyChariotData.h"

namespace Korvane {

/// An enemy car's body: shown with an `EnemyChariotData`, its body's rotation frozen so hits
/// do not tip it over, and its weapon's view cone drawn. Its driving comes from its AI.
class EnemyChariot : public Chariot {
public:
    EnemyChariotData* GetEnemyData() const { return m_Data.get(); }

protected:
    void OnShow(const fw::UserData& userData) override;
    void OnHide(bool isShutdown, const fw::UserData& userData) override;
    void OnAttached(fw::EntityLogic* child, eng::Transform* parentTransform,
                    const fw::UserData& userData) override;

    std::shared_ptr<EnemyChariotData> m_Data;
};

}  // namespace Korvane
