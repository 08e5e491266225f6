#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Vector3.h"

namespace eng {
class Reflector;
}

namespace korvane_app {

/// Sample scene piece: turns its object at a fixed rate in its own space.
class SampleSpinner : public eng::Behaviour {
public:
    eng::Vector3 degreesPerSecond{0.f, 90.f, 0.f};

    static void Reflect(eng::Reflector& r);
    void Update() override;
};

}  // namespace korvane_app
