#pragma once
#include "engine/core/Behaviour.h"

namespace eng {
class Reflector;
}

namespace Korvane {

/// The beam part of a beam bullet's template: how thick and long its strike is and how long
/// it waits and lingers. Setting `Length` stretches the component's object along its local y
/// (the beam visual grows from the muzzle).
class LaserHelper final : public eng::Behaviour {
public:
    static void Reflect(eng::Reflector& r);

    float length = 0.f;
    float radius = 0.1f;
    float maxDistance = 15.f;
    float showTime = 0.5f;
    float hideTime = 1.5f;

    float Length() const { return length; }
    void SetLength(float value);
};

}  // namespace Korvane
