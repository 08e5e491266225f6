#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Curve.h"

namespace eng {
class Reflector;
}

namespace korvane_app {

/// Sample scene piece: bobs along a curve while it sinks, and removes its object once its
/// lifetime is over (a scheduled call, so it also ends while inactive).
class SampleFaller : public eng::Behaviour {
public:
    float lifetime = 3.f;     ///< [Units: s]
    float sinkSpeed = 0.5f;   ///< [Units: m/s]
    eng::Curve bob = eng::Curve::Linear(0.f, 0.f, 1.f, 0.f);

    static void Reflect(eng::Reflector& r);
    void Start() override;
    void Update() override;

private:
    float m_age = 0.f;
    float m_baseHeight = 0.f;
};

}  // namespace korvane_app
