#pragma once
#include "engine/core/Behaviour.h"

namespace eng {
class Reflector;
}

namespace Korvane {

/// Turns its object by one degree about its own up axis every frame (so the speed follows the
/// frame rate): coins, beacons and other things that catch the eye by spinning.
class RotateBySelfY : public eng::Behaviour {
public:
    static void Reflect(eng::Reflector& r);
    void Update() override;
};

}  // namespace Korvane
