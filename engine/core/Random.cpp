/*
 * Expands one 128-bit state into integers, floats, points and rotations. Each draw goes through
 * NextU32 and advances the stream, so adding, dropping or reordering draws shifts the later
 * results of a seeded run. The rejection loops use a varying number of draws. The facade functions
 * at the end select the stream through one plain pointer, with no locking.
 */
#include "engine/core/Random.h"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {

std::uint64_t SplitMix64(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

constexpr std::uint32_t Rotl(std::uint32_t v, int k) { return (v << k) | (v >> (32 - k)); }

RandomSource& DefaultSource() {
    static RandomSource source;
    return source;
}

RandomSource* g_current = nullptr;

}  // namespace

void RandomSource::Seed(std::uint64_t seed) {
    std::uint64_t x = seed;
    for (std::uint32_t& s : m_state) s = static_cast<std::uint32_t>(SplitMix64(x));
    // Zero is a fixed point of the xors, shifts and rotations in NextU32, so a zero state would
    // return 0 forever.
    if ((m_state[0] | m_state[1] | m_state[2] | m_state[3]) == 0) m_state[0] = 0x9E3779B9u;
}

std::uint32_t RandomSource::NextU32() {
    const std::uint32_t result = Rotl(m_state[1] * 5u, 7) * 9u;
    const std::uint32_t t = m_state[1] << 9;
    m_state[2] ^= m_state[0];
    m_state[3] ^= m_state[1];
    m_state[1] ^= m_state[2];
    m_state[0] ^= m_state[3];
    m_state[2] ^= t;
    m_state[3] = Rotl(m_state[3], 11);
    return result;
}

float RandomSource::Value01() { return static_cast<float>(NextU32() >> 8) * (1.0f / 16777215.0f); }

int RandomSource::Range(int a, int b) {
    // An empty range returns before drawing, so the stream does not advance.
    if (b <= a) return a;
    // Widened first because b - a can overflow int: from -2147483648 to 2147483647 the span is
    // 4294967295, which still fits 32 bits.
    const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(b) - a);
    // Lemire's multiply-shift; rejecting the few low products that would bias small results.
    std::uint64_t product = static_cast<std::uint64_t>(NextU32()) * span;
    auto low = static_cast<std::uint32_t>(product);
    if (low < span) {
        // Unsigned wraparound makes this 2^32 mod span. For span 6 it is 4, so low words 0 to 3
        // are redrawn.
        const std::uint32_t threshold = (0u - span) % span;
        while (low < threshold) {
            product = static_cast<std::uint64_t>(NextU32()) * span;
            low = static_cast<std::uint32_t>(product);
        }
    }
    return static_cast<int>(static_cast<std::int64_t>(a) + static_cast<std::int64_t>(product >> 32));
}

float RandomSource::Range(float a, float b) {
    const float t = Value01();
    // This form hits a and b exactly at t = 0 and 1; the clamp absorbs rounding in between.
    const float v = a * (1.f - t) + b * t;
    return std::clamp(v, std::min(a, b), std::max(a, b));
}

Vector2 RandomSource::PointInCircle() {
    for (;;) {
        // Braced initialisers evaluate left to right, so x is drawn before y on every compiler;
        // function arguments would not guarantee that.
        const Vector2 p{Range(-1.f, 1.f), Range(-1.f, 1.f)};
        if (p.SqrMagnitude() <= 1.f) return p;
    }
}

Vector3 RandomSource::PointInSphere() {
    for (;;) {
        const Vector3 p{Range(-1.f, 1.f), Range(-1.f, 1.f), Range(-1.f, 1.f)};
        if (p.SqrMagnitude() <= 1.f) return p;
    }
}

Vector3 RandomSource::OnUnitSphere() {
    for (;;) {
        const Vector3 p = PointInSphere();
        const float sq = p.SqrMagnitude();
        // Points within 0.01 of the centre are redrawn, which avoids dividing by zero or by a tiny
        // length.
        if (sq > 1e-4f) return p / std::sqrt(sq);
    }
}

Quaternion RandomSource::RotationUniform() {
    // Uniform point on the 4D unit sphere from three uniforms (subgroup algorithm).
    const float u1 = Value01(), u2 = Value01() * 2.f * math::PI, u3 = Value01() * 2.f * math::PI;
    const float s1 = std::sqrt(1.f - u1), s2 = std::sqrt(u1);
    return Quaternion{s1 * std::sin(u2), s1 * std::cos(u2), s2 * std::sin(u3), s2 * std::cos(u3)}.Normalized();
}

RandomSource& Random::Source() { return g_current ? *g_current : DefaultSource(); }

RandomSource* Random::SetSource(RandomSource* source) {
    RandomSource* previous = g_current;
    g_current = source;
    return previous;
}

}  // namespace eng
