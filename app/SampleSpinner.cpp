/*
 * Scales the rate by the frame's length, so 90 degrees per second turns 1.5 degrees in a 1/60 s
 * frame.
 */
#include "app/SampleSpinner.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/World.h"

namespace korvane_app {

void SampleSpinner::Reflect(eng::Reflector& r) { r.Field("degreesPerSecond", &SampleSpinner::degreesPerSecond); }

void SampleSpinner::Update() { GetTransform().Rotate(degreesPerSecond * eng::Time::DeltaTime()); }

}  // namespace korvane_app
