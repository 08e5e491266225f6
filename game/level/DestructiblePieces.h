#pragma once
// The debris of a broken prop: its pieces tumble for a while, then sink into the ground and go.
//
// How this works: at start every piece body slower than 2 m/s gets a push of 2 to 5 on each
// axis, and the group retires itself after 2 seconds: every collider among its children is
// switched off and every body stops falling and holds still, and the whole group sinks 3 units
// a second until its origin is 3 below the ground, where it is destroyed.

#include "engine/core/Behaviour.h"

namespace eng {
class Reflector;
}

namespace Korvane {

class DestructiblePieces : public eng::Behaviour {
public:
    static void Reflect(eng::Reflector& r);

    static constexpr float SlowSpeed = 2.f;
    static constexpr float PushMin = 2.f;
    static constexpr float PushMax = 5.f;
    /// [Units: seconds] from start to sinking.
    static constexpr float LifeTime = 2.f;
    /// [Units: units per second]
    static constexpr float SinkSpeed = 3.f;
    static constexpr float GoneHeight = -3.f;

    /// Switches the pieces' colliders and gravity off and starts sinking.
    void DestroySelf();
    bool IsSinking() const { return m_sinking; }

protected:
    void Start() override;
    void Update() override;

private:
    bool m_sinking = false;
};

}  // namespace Korvane
