#pragma once
// Building blocks for the synthesised sounds: a seeded random source, oscillators, filters,
// envelopes and a small room reverb. Everything is plain float arithmetic in a fixed order,
// so the same list gives the same samples on every run.

#include <cmath>
#include <cstdint>
#include <vector>

namespace soundgen {

constexpr int kRate = 44100;
constexpr float kPi = 3.14159265358979f;
constexpr float kTwoPi = 2.f * kPi;

using Mono = std::vector<float>;

/// Frames for `seconds` at kRate.
inline std::size_t Frames(double seconds) { return static_cast<std::size_t>(std::llround(seconds * kRate)); }
/// Equal temperament: MIDI note to Hz (69 = A4 = 440 Hz).
inline float NoteHz(float midi) { return 440.f * std::pow(2.f, (midi - 69.f) / 12.f); }
/// Decay to 1/e after `tau` seconds.
inline float Decay(float t, float tau) { return t < 0.f ? 0.f : std::exp(-t / tau); }
/// Attack ramp then exponential decay.
inline float Hit(float t, float attack, float tau) {
    if (t < 0.f) return 0.f;
    return t < attack ? t / attack : std::exp(-(t - attack) / tau);
}
/// Smooth 0→1 over [a, b].
inline float Smooth(float t, float a, float b) {
    if (t <= a) return 0.f;
    if (t >= b) return 1.f;
    const float x = (t - a) / (b - a);
    return x * x * (3.f - 2.f * x);
}

/// xorshift64*: small, fast and the same everywhere.
class Rng {
public:
    explicit Rng(uint64_t seed) : m_state(seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull) {}
    uint64_t Next() {
        m_state ^= m_state >> 12;
        m_state ^= m_state << 25;
        m_state ^= m_state >> 27;
        return m_state * 2685821657736338717ull;
    }
    /// [0, 1)
    float Uniform() { return static_cast<float>(Next() >> 40) / static_cast<float>(1ull << 24); }
    /// [-1, 1)
    float Bipolar() { return Uniform() * 2.f - 1.f; }
    float Range(float a, float b) { return a + (b - a) * Uniform(); }

private:
    uint64_t m_state;
};

/// A phase-accumulating oscillator; band-limited saw and square (polyBLEP) keep high notes
/// free of aliasing hiss.
class Osc {
public:
    explicit Osc(float phase = 0.f) : m_phase(phase) {}
    float Sine(float hz) { return std::sin(kTwoPi * Advance(hz)); }
    /// A sine whose phase is pushed by `offset` radians (frequency modulation).
    float SineFm(float hz, float offset) { return std::sin(kTwoPi * Advance(hz) + offset); }
    float Triangle(float hz) {
        const float p = Advance(hz);
        return 4.f * std::fabs(p - 0.5f) - 1.f;
    }
    float Saw(float hz) {
        const float dt = hz / kRate;
        const float p = Advance(hz);
        return 2.f * p - 1.f - Blep(p, dt);
    }
    float Square(float hz, float width = 0.5f) {
        const float dt = hz / kRate;
        const float p = Advance(hz);
        float v = p < width ? 1.f : -1.f;
        v += Blep(p, dt);
        float q = p - width;
        if (q < 0.f) q += 1.f;
        v -= Blep(q, dt);
        return v;
    }
    float Phase() const { return m_phase; }

private:
    float Advance(float hz) {
        const float p = m_phase;
        m_phase += hz / kRate;
        m_phase -= std::floor(m_phase);
        return p;
    }
    static float Blep(float p, float dt) {
        if (dt <= 0.f) return 0.f;
        if (p < dt) {
            const float x = p / dt;
            return x + x - x * x - 1.f;
        }
        if (p > 1.f - dt) {
            const float x = (p - 1.f) / dt;
            return x * x + x + x + 1.f;
        }
        return 0.f;
    }
    float m_phase;
};

/// A two-pole filter (RBJ cookbook); call Set* every sample for sweeps.
class Biquad {
public:
    static Biquad LowPass(float hz, float q = 0.707f) {
        Biquad f;
        f.SetLowPass(hz, q);
        return f;
    }
    static Biquad HighPass(float hz, float q = 0.707f) {
        Biquad f;
        f.SetHighPass(hz, q);
        return f;
    }
    static Biquad BandPass(float hz, float q = 1.f) {
        Biquad f;
        f.SetBandPass(hz, q);
        return f;
    }
    void SetLowPass(float hz, float q = 0.707f) { Design(hz, q, 0); }
    void SetHighPass(float hz, float q = 0.707f) { Design(hz, q, 1); }
    void SetBandPass(float hz, float q = 1.f) { Design(hz, q, 2); }
    float Process(float x) {
        const float y = m_b0 * x + m_b1 * m_x1 + m_b2 * m_x2 - m_a1 * m_y1 - m_a2 * m_y2;
        m_x2 = m_x1;
        m_x1 = x;
        m_y2 = m_y1;
        m_y1 = y;
        return y;
    }

private:
    void Design(float hz, float q, int kind);
    float m_b0 = 1, m_b1 = 0, m_b2 = 0, m_a1 = 0, m_a2 = 0;
    float m_x1 = 0, m_x2 = 0, m_y1 = 0, m_y2 = 0;
};

/// A Karplus-Strong plucked string: a noise burst circulating in a damped delay line.
class Pluck {
public:
    Pluck(float hz, float brightness, Rng& rng);
    float Next();

private:
    std::vector<float> m_line;
    std::size_t m_at = 0;
    float m_damp;
    float m_last = 0.f;
};

/// A small Schroeder room (combs into allpasses), mono in, stereo out.
class Reverb {
public:
    /// `size` [0.2, 1] scales the delays; `damping` [0, 1] dulls the tail.
    Reverb(float size, float damping);
    void Process(float in, float& left, float& right);

private:
    struct Comb {
        std::vector<float> line;
        std::size_t at = 0;
        float store = 0.f;
    };
    struct Allpass {
        std::vector<float> line;
        std::size_t at = 0;
    };
    Comb m_combs[8];
    Allpass m_allpasses[4];
    float m_feedback;
    float m_damping;
};

/// Removes any DC offset (a gentle high-pass near 30 Hz). `periodic` settles the filter on a
/// first pass so a loop's start matches its end.
void RemoveDc(Mono& samples, bool periodic);
/// Scales so the loudest sample is `peak`; then short fades at both ends so nothing clicks.
void Finish(Mono& samples, float peak, float fadeInSeconds = 0.002f, float fadeOutSeconds = 0.01f);
/// Soft saturation that keeps peaks round.
inline float Soft(float x) { return std::tanh(x); }

}  // namespace soundgen
