#include "packages/camerashake/ShakeNoise.h"

#include <algorithm>

#define STB_PERLIN_IMPLEMENTATION
#include <stb/stb_perlin.h>

namespace pkg {

float ShakeNoise(float x, float y, float z) {
    // The gradient noise peaks slightly beyond 1 at a few points; the clamp keeps shakes within
    // their magnitude.
    return std::clamp(stb_perlin_noise3(x, y, z, 0, 0, 0), -1.f, 1.f);
}

}  // namespace pkg
