#pragma once

namespace pkg {

/// 3D Perlin noise clamped to [-1, 1]; zero on integer lattice points, so sample between them.
float ShakeNoise(float x, float y, float z);

}  // namespace pkg
