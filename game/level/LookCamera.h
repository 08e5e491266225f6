#pragma once
#include "engine/core/Behaviour.h"

namespace eng {
class Reflector;
}

namespace Korvane {

/// Keeps a sign or marker facing the main camera: every frame it looks along the camera-to-object
/// direction with its sideways part dropped, so it leans with the camera's pitch but never turns
/// sideways, and takes the camera's up as its own.
class LookCamera : public eng::Behaviour {
public:
    static void Reflect(eng::Reflector& r);
    void Update() override;
};

}  // namespace Korvane
