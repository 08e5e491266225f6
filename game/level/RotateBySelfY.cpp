/*
 * Applies a fixed turn on each Update call, with no state and no reflected fields.
 */
#include "game/level/RotateBySelfY.h"

#include "engine/core/Reflector.h"
#include "engine/core/Transform.h"

namespace Korvane {

void RotateBySelfY::Reflect(eng::Reflector&) {}

void RotateBySelfY::Update() { GetTransform().Rotate(eng::Vector3{0.f, 1.f, 0.f}, eng::Space::Self); }

}  // namespace Korvane
