#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Curve.h"
#include "engine/core/Material.h"
#include "engine/core/Ref.h"

namespace eng {
class Reflector;
}

namespace korvane_app {

/// Sample scene piece: a routine that, every `interval` seconds, places a falling crate at a
/// random point of a circle around it, keeping at most `maxAlive` of them.
class SampleSpawner : public eng::Behaviour {
public:
    float interval = 0.5f;  ///< [Units: s] [Limit: > 0]
    float radius = 6.f;     ///< [Units: m]
    int maxAlive = 8;
    float lifetime = 3.f;   ///< [Units: s] of each crate
    eng::Curve bob;
    std::vector<eng::Ref<eng::Material>> crateMaterials;  ///< crates take these in turn; none: the default

    static void Reflect(eng::Reflector& r);
    void Start() override;
    int Spawned() const { return m_spawned; }

private:
    eng::Routine SpawnLoop();
    int m_spawned = 0;
};

}  // namespace korvane_app
