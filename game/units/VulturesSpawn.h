#pragma once
#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/level/Polyline.h"

namespace eng {
class Reflector;
}

namespace Korvane {

/// A scene marker that places one vulture: on its first frame (or when `Spawn` is called, e.g.
/// from a wired event, with `spawnOnStart` off) it shows a vulture of row `typeId` at the
/// marker's position and rotation, walking `route` (else the first route among the marker's
/// children). The stage's spawns never make vultures; fixtures and galleries place them this way.
class VulturesSpawn final : public eng::Behaviour {
public:
    static void Reflect(eng::Reflector& r);

    int32_t typeId = 0;
    eng::Ref<Polyline> route;
    bool spawnOnStart = true;

    /// Shows the vulture; its entity id, or 0 when there is no row of `typeId` (logged).
    int32_t Spawn();
    /// The entity id of the last vulture shown, 0 before any.
    int32_t ShownId() const { return m_ShownId; }

    void Start() override;

private:
    void SpawnFromEvent() { (void)Spawn(); }

    int32_t m_ShownId = 0;
};

}  // namespace Korvane
