/*
 * Signal building blocks for the recipes: filter design, a plucked string, a stereo reverb and the
 * final clean-up of a buffer. The string and reverb are fed or read one sample at a time and carry
 * state in circular delay lines, so calls must follow sample order. RemoveDc and Finish work on
 * whole buffers.
 */
#include "tools/soundgen/Synth.h"

#include <algorithm>

namespace soundgen {

void Biquad::Design(float hz, float q, int kind) {
    // Keeps the frequency below half the sample rate, where the design would break down, so swept
    // or scaled pitches need no check by the caller.
    hz = std::clamp(hz, 10.f, kRate * 0.45f);
    const float w = kTwoPi * hz / kRate;
    const float cw = std::cos(w), sw = std::sin(w);
    const float alpha = sw / (2.f * std::max(q, 0.05f));
    const float a0 = 1.f + alpha;
    float b0, b1, b2;
    // Kind 0 is low-pass, 1 is high-pass and anything else is band-pass with unity gain at its
    // centre.
    if (kind == 0) {
        b0 = (1.f - cw) / 2.f;
        b1 = 1.f - cw;
        b2 = b0;
    } else if (kind == 1) {
        b0 = (1.f + cw) / 2.f;
        b1 = -(1.f + cw);
        b2 = b0;
    } else {
        b0 = alpha;
        b1 = 0.f;
        b2 = -alpha;
    }
    m_b0 = b0 / a0;
    m_b1 = b1 / a0;
    m_b2 = b2 / a0;
    m_a1 = -2.f * cw / a0;
    m_a2 = (1.f - alpha) / a0;
}

// The line holds one period, so its length sets the pitch: at 44.1 kHz, 441 Hz needs 100 samples.
Pluck::Pluck(float hz, float brightness, Rng& rng)
    : m_line(std::max<std::size_t>(2, static_cast<std::size_t>(kRate / std::max(hz, 20.f)))),
      m_damp(0.5f * std::clamp(brightness, 0.f, 1.f) + 0.49f) {
    // A softened noise burst: gentler attack than raw white noise.
    float last = 0.f;
    for (float& s : m_line) {
        last = 0.6f * last + 0.4f * rng.Bipolar();
        s = last;
    }
}

float Pluck::Next() {
    const float out = m_line[m_at];
    const std::size_t next = (m_at + 1) % m_line.size();
    // Each trip round the line blends neighbouring samples and loses 0.4 percent, so highs fade
    // first and the note dies away.
    m_line[m_at] = (out * m_damp + m_line[next] * (1.f - m_damp)) * 0.996f;
    m_at = next;
    return out;
}

Reverb::Reverb(float size, float damping) : m_feedback(0.7f + 0.28f * std::clamp(size, 0.f, 1.f)), m_damping(damping) {
    static constexpr int kComb[8] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
    static constexpr int kAllpass[4] = {556, 441, 341, 225};
    const float scale = 0.3f + 0.7f * std::clamp(size, 0.f, 1.f);
    // Odd combs feed the right side and are 23 samples longer, which makes the two channels
    // differ.
    for (int i = 0; i < 8; ++i) m_combs[i].line.assign(static_cast<std::size_t>(kComb[i] * scale) + 23 * (i & 1), 0.f);
    for (int i = 0; i < 4; ++i) m_allpasses[i].line.assign(static_cast<std::size_t>(kAllpass[i] * scale) + 1, 0.f);
}

void Reverb::Process(float in, float& left, float& right) {
    float l = 0.f, r = 0.f;
    for (int i = 0; i < 8; ++i) {
        Comb& c = m_combs[i];
        const float out = c.line[c.at];
        c.store = out * (1.f - m_damping) + c.store * m_damping;
        // The feedback stays between 0.7 and 0.98, below 1, so the tail dies out.
        c.line[c.at] = in * 0.015f + c.store * m_feedback;
        c.at = (c.at + 1) % c.line.size();
        (i & 1 ? r : l) += out;
    }
    for (int i = 0; i < 4; ++i) {
        Allpass& a = m_allpasses[i];
        float& x = (i & 1) ? r : l;
        const float buffered = a.line[a.at];
        a.line[a.at] = x + buffered * 0.5f;
        x = buffered - x;
        a.at = (a.at + 1) % a.line.size();
    }
    left = l;
    right = r;
}

void RemoveDc(Mono& samples, bool periodic) {
    constexpr float kPole = 0.9957f;  // about 30 Hz at 44.1 kHz
    float x1 = 0.f, y1 = 0.f;
    // A loop is run through twice: the first pass only settles the filter state, so the second
    // starts as if the loop had already been playing and the seam stays continuous.
    for (int pass = periodic ? 0 : 1; pass < 2; ++pass)
        for (float& s : samples) {
            const float y = s - x1 + kPole * y1;
            x1 = s;
            y1 = y;
            if (pass == 1) s = y;
        }
}

void Finish(Mono& samples, float peak, float fadeInSeconds, float fadeOutSeconds) {
    float loudest = 0.f;
    for (float s : samples) loudest = std::max(loudest, std::fabs(s));
    // A silent buffer is left alone, avoiding a division by zero.
    if (loudest > 0.f)
        for (float& s : samples) s *= peak / loudest;
    const std::size_t in = std::min(samples.size(), Frames(fadeInSeconds));
    const std::size_t out = std::min(samples.size(), Frames(fadeOutSeconds));
    // With a fade of 0 frames the loop body does not run, so `in` is not used as a zero divisor.
    for (std::size_t i = 0; i < in; ++i) samples[i] *= static_cast<float>(i) / static_cast<float>(in);
    for (std::size_t i = 0; i < out; ++i) samples[samples.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(out);
}

}  // namespace soundgen
