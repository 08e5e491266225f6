#pragma once

// Seedable random numbers with the same output on every platform and standard library.
//
// Algorithm (fixed; changing it changes every seeded run): xoshiro128** with its 128-bit state
// filled from the 64-bit seed by four splitmix64 outputs (low 32 bits each; an all-zero state is
// impossible in practice, and is replaced by a constant if it ever occurs).
//   Value01        = (NextU32() >> 8) / 16777215           → closed [0, 1], 2^24 evenly spaced values
//   Range(int)     = a + multiply-shift of NextU32() by (b - a), with rejection (unbiased)
//   Range(float)   = a·(1-t) + b·t with t = Value01()      → closed [a, b]
//   PointInCircle / PointInSphere = rejection sampling in the [-1, 1] square / cube
//
// `RandomSource` is the generator; `Random` is the static facade game code calls. Each engine
// instance installs its own seeded source with Random::SetSource. Main thread only.

#include <cstdint>

#include "engine/core/Quaternion.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

namespace eng {

/// One deterministic random stream (see the algorithm above). Cheap to copy: copies continue
/// the same sequence independently.
class RandomSource {
public:
    explicit RandomSource(std::uint64_t seed = 0) { Seed(seed); }

    /// Restarts the stream; the same seed always gives the same sequence.
    void Seed(std::uint64_t seed);
    /// Uniform 32-bit value.
    std::uint32_t NextU32();
    /// Uniform float in the closed range [0, 1]; both ends are reachable.
    float Value01();
    /// Uniform integer in the half-open range [a, b); returns a when b <= a.
    int Range(int a, int b);
    /// Uniform float in the closed range [a, b] (or [b, a] when b < a).
    float Range(float a, float b);
    /// Uniform point in the unit disc (radius <= 1).
    Vector2 PointInCircle();
    /// Uniform point in the unit ball (radius <= 1).
    Vector3 PointInSphere();
    /// Uniform direction (radius 1).
    Vector3 OnUnitSphere();
    /// Uniformly distributed rotation.
    Quaternion RotationUniform();

private:
    std::uint32_t m_state[4] = {};
};

/// Static facade over the current source. Until SetSource installs one, a process-wide default
/// source (seed 0) is used.
struct Random {
    /// Reseeds the current source.
    static void Seed(std::uint64_t seed) { Source().Seed(seed); }
    /// Closed range [0, 1].
    static float Value01() { return Source().Value01(); }
    /// Half-open range [a, b); a when b <= a.
    static int Range(int a, int b) { return Source().Range(a, b); }
    /// Closed range [a, b].
    static float Range(float a, float b) { return Source().Range(a, b); }
    static Vector2 PointInCircle() { return Source().PointInCircle(); }
    static Vector3 PointInSphere() { return Source().PointInSphere(); }
    static Vector3 OnUnitSphere() { return Source().OnUnitSphere(); }
    static Quaternion RotationUniform() { return Source().RotationUniform(); }

    /// The source all calls above use.
    static RandomSource& Source();
    /// Installs a source owned by the caller (it must outlive its installation); nullptr
    /// restores the process-wide default. Returns the previously installed source (nullptr for
    /// the default) so a scope can put it back.
    static RandomSource* SetSource(RandomSource* source);
};

}  // namespace eng
