#pragma once
#include "engine/core/Routine.h"
#include "engine/core/Vector3.h"
#include "game/ai/RoutePosition.h"
#include "game/units/Person.h"

namespace Korvane {

/// A hostage (see Person.h): it activates itself when shown, walks out of its room, cheers,
/// hands out the rescue reward (89999) and then runs its escape route at run speed; at the
/// route's end — or at once when the route has no next point — it has escaped and leaves.
class NeutralPerson final : public Person {
public:
    static constexpr int RescueRewardId = 89999;

    int PathIndex() const { return m_route.Index(); }
    eng::Vector3 PathPoint() const { return m_route.Point(); }

protected:
    void OnInit(const fw::UserData& userData) override;
    void OnShow(const fw::UserData& userData) override;
    void OnHide(bool isShutdown, const fw::UserData& userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;
    void OnActiveAI() override;
    void OnDead(Entity* attacker) override;

private:
    eng::Routine Cheer();
    /// Heads for the route's next point, or escapes when there is none.
    void SetPointDestination();

    RoutePosition m_route;
};

}  // namespace Korvane
