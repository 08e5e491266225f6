// The music loops: a tiny sequencer with a handful of instruments (drums, bass, pads,
// plucked strings, bells and a soft lead). Each style is a chord progression plus patterns.
// The loop is rendered twice end to end with a shared reverb, and the second pass is kept:
// its start already carries the tails of the loop's own end, so it repeats without a seam.

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "tools/soundgen/Recipes.h"

namespace soundgen {

namespace {

using Chord = std::vector<int>;  // MIDI notes

// Collects notes into a buffer two loops long and mixes it down to one. Call Add for every note
// first and Mixdown once at the end, because Mixdown adds the reverb to the dry buffers and
// filters them in place.
class Song {
public:
    // Four beats to a bar throughout: 8 bars at 120 bpm give 0.5 s per beat and a 16 s loop.
    Song(float bpm, int bars) : m_beat(60.f / bpm), m_loop(Frames(bars * 4 * 60.0 / bpm)) {
        m_left.assign(2 * m_loop, 0.f);
        m_right.assign(2 * m_loop, 0.f);
        m_send.assign(2 * m_loop, 0.f);
    }
    float Beat() const { return m_beat; }

    /// Renders `voice` (seconds → sample) from `beat` for `seconds`, in both passes.
    void Add(float beat, float seconds, float pan, float gain, float reverb, const std::function<float(float)>& voice) {
        // `seconds` must cover the voice's whole fade, because rendering stops dead there.
        const std::size_t length = Frames(seconds);
        const std::size_t start = Frames(beat * m_beat);
        // The voice is rendered once and mixed in twice. It carries oscillator, filter or noise
        // state, so running it again for the second pass would give different samples.
        Mono rendered(length);
        for (std::size_t i = 0; i < length; ++i) rendered[i] = voice(static_cast<float>(i) / kRate);
        // Equal-power panning: -1 is fully left, 1 fully right, and 0 gives each side about 0.707,
        // so loudness holds steady across the stereo field.
        const float l = std::cos((pan + 1.f) * kPi / 4.f) * gain, r = std::sin((pan + 1.f) * kPi / 4.f) * gain;
        for (int pass = 0; pass < 2; ++pass)
            for (std::size_t i = 0; i < length; ++i) {
                // With a loop of 1000 frames, a note of 300 frames at 900 covers 900 to 1199 in
                // the first pass and 1900 to 1999 in the second. The kept half therefore has the
                // tail at its start and the note's beginning at its end.
                const std::size_t at = start + i + static_cast<std::size_t>(pass) * m_loop;
                if (at >= m_left.size()) break;
                m_left[at] += l * rendered[i];
                m_right[at] += r * rendered[i];
                // The send is mono and ignores `pan`; the room makes its own left and right from
                // it.
                m_send[at] += reverb * gain * rendered[i];
            }
    }

    void Mixdown(Pcm& out, float roomSize) {
        // The room runs through both passes without a reset, so by the kept half it is already
        // ringing with the end of the loop.
        Reverb room(roomSize, 0.45f);
        for (std::size_t i = 0; i < 2 * m_loop; ++i) {
            float wl, wr;
            room.Process(m_send[i], wl, wr);
            m_left[i] += wl;
            m_right[i] += wr;
        }
        // Both passes are filtered in one go, so the kept one starts in the filter's steady state.
        RemoveDc(m_left, false);
        RemoveDc(m_right, false);
        float peak = 0.f;
        // The peak is taken over the kept half alone and shared by both channels, which preserves
        // the stereo balance.
        for (std::size_t i = m_loop; i < 2 * m_loop; ++i) peak = std::max({peak, std::fabs(m_left[i]), std::fabs(m_right[i])});
        // A silent loop keeps a scale of 1 instead of dividing by zero.
        const float scale = peak > 0.f ? 0.8f / peak : 1.f;
        // Sets channels and samples but not `out.rate`, so the caller has to have it matching
        // kRate, the rate the voices are rendered at.
        out.channels = 2;
        out.samples.assign(2 * m_loop, 0.f);
        for (std::size_t i = 0; i < m_loop; ++i) {
            // The loudest sample enters Soft at 0.88, that is 0.8 times the drive of 1.1.
            out.samples[2 * i] = Soft(1.1f * m_left[m_loop + i] * scale) / std::tanh(1.1f) * 0.98f;
            out.samples[2 * i + 1] = Soft(1.1f * m_right[m_loop + i] * scale) / std::tanh(1.1f) * 0.98f;
        }
    }

private:
    float m_beat;
    // Frames in one pass; the three buffers below hold twice as many.
    std::size_t m_loop;
    Mono m_left, m_right, m_send;
};

// ---- instruments ------------------------------------------------------------------------

void Kick(Song& s, float beat, float gain) {
    // Each instrument's oscillators and filters live inside its lambda, hence `mutable`, so every
    // hit starts from a fresh phase. The pitch drops towards 48 Hz as the Decay term fades, which
    // gives the thump.
    s.Add(beat, 0.35f, 0.f, gain, 0.02f, [osc = Osc()](float t) mutable {
        return Hit(t, 0.002f, 0.12f) * osc.Sine(48.f + 110.f * Decay(t, 0.025f));
    });
}

void Snare(Song& s, Rng& rng, float beat, float gain) {
    // The noise comes from the shared generator, taken by reference. That is sound because Add
    // runs the voice before it returns, but it makes the order of calls matter: adding or moving
    // one noisy hit changes the noise of all that follow.
    s.Add(beat, 0.25f, 0.05f, gain, 0.25f, [osc = Osc(), bp = Biquad::BandPass(1900.f, 0.7f), &rng](float t) mutable {
        return 0.6f * Hit(t, 0.001f, 0.06f) * bp.Process(rng.Bipolar()) + 0.5f * Hit(t, 0.001f, 0.04f) * osc.Sine(190.f);
    });
}

// `tau` sets how long the hat rings; keep it short against the fixed 0.12 s render.
void Hat(Song& s, Rng& rng, float beat, float gain, float pan, float tau = 0.025f) {
    s.Add(beat, 0.12f, pan, gain, 0.1f, [hp = Biquad::HighPass(7500.f, 0.8f), &rng, tau](float t) mutable {
        return Hit(t, 0.0008f, tau) * hp.Process(rng.Bipolar());
    });
}

// Hand drums: a deep "doum" and a bright "tek".
void Doum(Song& s, float beat, float gain) {
    s.Add(beat, 0.4f, -0.1f, gain, 0.15f, [osc = Osc()](float t) mutable {
        return Hit(t, 0.002f, 0.16f) * osc.Sine(82.f + 40.f * Decay(t, 0.03f));
    });
}
void Tek(Song& s, Rng& rng, float beat, float gain, float pan) {
    // Noise and a fixed 620 Hz tone share one short envelope, where the snare gives each layer its
    // own.
    s.Add(beat, 0.15f, pan, gain, 0.2f, [osc = Osc(), bp = Biquad::BandPass(1400.f, 2.f), &rng](float t) mutable {
        return Hit(t, 0.001f, 0.03f) * (0.6f * bp.Process(rng.Bipolar()) + 0.5f * osc.Sine(620.f));
    });
}

void Bass(Song& s, float beat, float beats, int note, float gain, float brightness = 1.f) {
    const float seconds = beats * s.Beat();
    const float hz = NoteHz(static_cast<float>(note));
    // The extra 0.05 s holds the release. 0.45 beats at 120 bpm last 0.225 s, so the fade runs
    // from 0.205 to 0.265 s, inside the 0.275 s rendered.
    s.Add(beat, seconds + 0.05f, 0.f, gain, 0.03f, [a = Osc(), sub = Osc(), lp = Biquad(), hz, seconds, brightness](float t) mutable {
        // The filter is retuned at every sample, closing towards 250 Hz times `brightness` so that
        // a note starts bright and then dulls.
        lp.SetLowPass((250.f + 900.f * Decay(t, 0.08f)) * brightness, 1.1f);
        const float env = Smooth(t, 0.f, 0.006f) * (1.f - Smooth(t, seconds - 0.02f, seconds + 0.04f));
        // The unfiltered sine sits at the note's own pitch and keeps the bottom solid as the
        // filter closes on the saw.
        return env * (0.6f * lp.Process(a.Saw(hz)) + 0.6f * sub.Sine(hz));
    });
}

void Pad(Song& s, float beat, float beats, const Chord& chord, float gain, float cutoff = 1400.f) {
    const float seconds = beats * s.Beat();
    for (std::size_t n = 0; n < chord.size(); ++n) {
        const float hz = NoteHz(static_cast<float>(chord[n]));
        // Spreads the chord across the stereo field: three notes land at -0.5, 0 and 0.5. A single
        // note is centred, which also avoids dividing by zero.
        const float pan = chord.size() > 1 ? -0.5f + static_cast<float>(n) / static_cast<float>(chord.size() - 1) : 0.f;
        // Gain is divided by the number of notes, so a four-note chord isn't louder merely for
        // having more voices.
        s.Add(beat, seconds + 0.6f, pan, gain / static_cast<float>(chord.size()), 0.5f,
              [a = Osc(0.1f * n), b = Osc(0.37f), lp = Biquad::LowPass(cutoff, 0.6f), hz, seconds](float t) mutable {
                  const float env = Smooth(t, 0.f, 0.35f) * (1.f - Smooth(t, seconds, seconds + 0.55f));
                  // The two saws are 0.3% flat and sharp. At 440 Hz they lie about 2.6 Hz apart,
                  // and that slow beating gives the pad its movement.
                  return env * lp.Process(a.Saw(hz * 0.997f) + b.Saw(hz * 1.003f));
              });
    }
}

void PluckNote(Song& s, Rng& rng, float beat, int note, float gain, float pan, float brightness = 0.6f) {
    // A pluck lasts 1.2 s whatever the tempo, so successive notes overlap. `t` drives only the
    // closing fade, which brings the string to silence before the render ends.
    s.Add(beat, 1.2f, pan, gain, 0.35f, [p = Pluck(NoteHz(static_cast<float>(note)), brightness, rng), lp = Biquad::LowPass(3500.f)](float t) mutable {
        return lp.Process(p.Next()) * (1.f - Smooth(t, 0.9f, 1.2f));
    });
}

// A soft electric-piano bell: two-operator FM with the brightness fading as it rings.
void Bell(Song& s, float beat, float seconds, int note, float gain, float pan) {
    // `seconds` is real time here, whereas Bass, Pad and Lead take beats; callers multiply by
    // s.Beat().
    const float hz = NoteHz(static_cast<float>(note));
    s.Add(beat, seconds + 0.3f, pan, gain, 0.45f, [car = Osc(), mod = Osc(), hz, seconds](float t) mutable {
        const float index = 1.6f * Decay(t, 0.25f);
        // The modulator runs at exactly twice the carrier, so the sidebands fall on whole
        // multiples of the note and the bell stays in tune.
        const float m = mod.Sine(hz * 2.f) * index;
        const float env = Hit(t, 0.003f, 0.9f) * (1.f - Smooth(t, seconds, seconds + 0.3f));
        return env * car.SineFm(hz, m);
    });
}

void Lead(Song& s, float beat, float beats, int note, float gain, float pan) {
    const float seconds = beats * s.Beat();
    const float hz = NoteHz(static_cast<float>(note));
    s.Add(beat, seconds + 0.15f, pan, gain, 0.4f, [a = Osc(), b = Osc(), vib = Osc(), lp = Biquad::LowPass(2200.f, 0.7f), hz, seconds](float t) mutable {
        // Vibrato of 0.6% at 5.2 Hz comes in between 0.12 and 0.3 s, so short notes stay straight
        // and held ones begin to sing.
        const float v = 1.f + 0.006f * vib.Sine(5.2f) * Smooth(t, 0.12f, 0.3f);
        const float env = Smooth(t, 0.f, 0.02f) * (1.f - Smooth(t, seconds - 0.03f, seconds + 0.12f));
        return env * lp.Process(0.7f * a.Triangle(hz * v) + 0.3f * b.Square(hz * v, 0.35f));
    });
}

// A note list for melodies: {beat, length in beats, MIDI note}.
struct Note {
    // `beat` counts from the start of the loop in Grass and Rest, but from the start of a two-bar
    // phrase in Boss.
    float beat, beats;
    int note;
};

// ---- styles -----------------------------------------------------------------------------

// Grass: bright and bouncy, C major.
void Grass(Song& s, Rng& rng, int bars) {
    const std::vector<Chord> chords = {{60, 64, 67}, {55, 59, 62}, {57, 60, 64}, {53, 57, 60},
                                       {60, 64, 67}, {55, 59, 62}, {53, 57, 60}, {55, 59, 62}};
    const std::vector<Note> melody = {
        {0, 1, 76},  {1, 1, 79},  {2, .5, 81}, {2.5, .5, 79}, {3, 1, 76},  {4, 1, 74},  {5, 1, 79},  {6, 2, 83},
        {8, 1, 84},  {9, .5, 83}, {9.5, .5, 81}, {10, 2, 76}, {12, 1, 77}, {13, 1, 81}, {14, 1, 79}, {15, 1, 77},
        {16, 1, 76}, {17, 1, 79}, {18, 1, 84}, {19, 1, 79}, {20, 1, 83}, {21, 1, 86}, {22, 1, 83}, {23, 1, 79},
        {24, 1, 81}, {25, 1, 84}, {26, 1, 81}, {27, 1, 77}, {28, 2, 79}, {30, 1, 74}, {31, 1, 71}};
    for (int bar = 0; bar < bars; ++bar) {
        // Chords repeat by modulo, so the list may be shorter or longer than the loop.
        const Chord& c = chords[static_cast<std::size_t>(bar) % chords.size()];
        const float b0 = 4.f * bar;
        Pad(s, b0, 4, c, 0.22f, 1800.f);
        for (int k = 0; k < 4; ++k) Kick(s, b0 + k, 0.55f);
        Snare(s, rng, b0 + 1, 0.3f);
        Snare(s, rng, b0 + 3, 0.3f);
        // Odd steps are the off-beats and are struck twice as hard, which gives the bounce.
        for (int h = 0; h < 8; ++h) Hat(s, rng, b0 + 0.5f * h, h % 2 ? 0.16f : 0.08f, 0.3f);
        // Semitones above the chord's root: 7 is the fifth and 12 the octave. Over the C chord
        // (60) the line runs 36, 36, 43, 36, 48, 36, 43, 36.
        const int bassPattern[8] = {0, 0, 7, 0, 12, 0, 7, 0};
        for (int e = 0; e < 8; ++e) Bass(s, b0 + 0.5f * e, 0.45f, c[0] - 24 + bassPattern[e], 0.32f);
        // Indexes into the chord, so every chord here needs at least three notes. C major gives
        // 72, 76, 79, 76 and so on, alternating left and right.
        const int arp[8] = {0, 1, 2, 1, 0, 2, 1, 2};
        for (int e = 0; e < 8; ++e)
            PluckNote(s, rng, b0 + 0.5f * e, c[static_cast<std::size_t>(arp[e])] + 12, 0.14f, e % 2 ? 0.45f : -0.45f, 0.7f);
    }
    // The melody spans 32 beats, the eight bars of the chord list, and is laid down once, outside
    // the bar loop. Notes are held for 92% of their length to separate them.
    for (const Note& n : melody) Lead(s, n.beat, n.beats * 0.92f, n.note, 0.2f, 0.f);
}

// Sand: a desert groove in D phrygian dominant, hand drums and a plucked oud-like line.
void Sand(Song& s, Rng& rng, int bars) {
    const std::vector<Chord> chords = {{62, 66, 69}, {63, 67, 70}, {62, 66, 69}, {60, 63, 67},
                                       {62, 66, 69}, {63, 67, 70}, {55, 58, 62}, {62, 66, 69}};
    const int scale[7] = {62, 63, 66, 67, 69, 70, 72};  // D Eb F# G A Bb C
    // Scale degrees, not semitones: even bars play the first eight entries and odd bars the last
    // eight.
    const int phrase[16] = {0, 1, 2, 1, 0, 2, 3, 4, 3, 2, 1, 2, 0, -1, 0, 1};
    for (int bar = 0; bar < bars; ++bar) {
        const Chord& c = chords[static_cast<std::size_t>(bar) % chords.size()];
        const float b0 = 4.f * bar;
        Pad(s, b0, 4, c, 0.16f, 1100.f);
        // The bass holds a low D (38) for most of the bar whatever the chord, like a drone, and
        // moves to the chord's root only on the last beat.
        Bass(s, b0, 2.8f, 38, 0.3f, 0.6f);
        Bass(s, b0 + 3, 1, c[0] - 24, 0.28f, 0.6f);
        for (float d : {0.f, 1.5f, 2.f}) Doum(s, b0 + d, 0.55f);
        for (float t : {0.5f, 1.f, 2.5f, 3.f, 3.5f}) Tek(s, rng, b0 + t, 0.22f, 0.25f);
        // Sixteenths, with the one halfway through each beat raised from 0.05 to 0.09.
        for (int h = 0; h < 16; ++h) Hat(s, rng, b0 + 0.25f * h, 0.05f + (h % 4 == 2 ? 0.04f : 0.f), -0.35f, 0.018f);
        // The oud phrase climbs a step on alternate bars.
        const int lift = (bar % 2) * 2;
        for (int e = 0; e < 8; ++e) {
            if ((bar % 4 == 3) && e >= 6) break;  // breathe at the end of each phrase
            // At the first step of bar 1 this reads phrase[8], which is 3, and adds the lift of 2.
            // Degree 5 is note 70.
            int degree = phrase[(e + 8 * (bar % 2)) % 16] + lift;
            degree = std::clamp(degree, -1, 8);
            // Degrees beyond the seven notes move to the next octave: -1 picks the last entry, 72,
            // and lowers it to 60, while 7 picks 62 and raises it to 74. The clamp above keeps the
            // index non-negative after adding 7.
            const int octave = degree < 0 ? -12 : degree >= 7 ? 12 : 0;
            const int note = scale[(degree + 7) % 7] + octave;
            PluckNote(s, rng, b0 + 0.5f * e, note, 0.22f, 0.15f, 0.8f);
        }
    }
}

// Water: calm and flowing, bell arpeggios over soft pads.
void Water(Song& s, Rng& rng, int bars) {
    const std::vector<Chord> chords = {{53, 57, 60, 64}, {55, 59, 62, 67}, {52, 55, 59, 62},
                                       {57, 60, 64, 67}, {50, 53, 57, 60}, {55, 59, 62, 65}};
    for (int bar = 0; bar < bars; ++bar) {
        const Chord& c = chords[static_cast<std::size_t>(bar) % chords.size()];
        const float b0 = 4.f * bar;
        Pad(s, b0, 4, c, 0.2f, 1000.f);
        Bass(s, b0, 3.8f, c[0] - 12, 0.26f, 0.5f);
        Kick(s, b0, 0.3f);
        Kick(s, b0 + 2.5f, 0.2f);
        // Hats fall a quarter beat after each eighth, in the gaps between the bell notes.
        for (int h = 0; h < 8; ++h) Hat(s, rng, b0 + 0.5f * h + 0.25f, 0.05f, 0.4f, 0.04f);
        // Uses indexes up to 3, so each chord in this style must have four notes.
        const int order[8] = {0, 1, 2, 3, 2, 1, 3, 2};
        for (int e = 0; e < 8; ++e) {
            const int note = c[static_cast<std::size_t>(order[e])] + 12;
            const float pan = -0.6f + 1.2f * static_cast<float>(e) / 7.f;
            Bell(s, b0 + 0.5f * e, 0.45f * s.Beat(), note, 0.13f, pan);
            // The echo comes three quarters of a beat later on the opposite side. The bar's last
            // one lands at beat 4.25, in the next bar; from the final bar it carries over to the
            // start of the kept loop.
            Bell(s, b0 + 0.5f * e + 0.75f, 0.3f * s.Beat(), note, 0.05f, -pan);  // a soft echo
        }
    }
}

// Rest: a slow, warm interlude; electric-piano chords, a few bell notes, no drums.
void Rest(Song& s, Rng&, int bars) {
    // Four bars of chords, matching the 16 beats of the melody. The generator goes unnamed because
    // nothing here uses noise, but the signature has to fit the style table.
    const std::vector<Chord> chords = {{60, 64, 67, 71}, {57, 60, 64, 67}, {53, 57, 60, 64}, {55, 59, 62, 64}};
    const std::vector<Note> melody = {{0, 2, 76}, {2, 2, 79}, {4, 3, 76}, {7, 1, 74},
                                      {8, 2, 72}, {10, 2, 76}, {12, 3, 74}, {15, 1, 71}};
    for (int bar = 0; bar < bars; ++bar) {
        const Chord& c = chords[static_cast<std::size_t>(bar) % chords.size()];
        const float b0 = 4.f * bar;
        Pad(s, b0, 4, c, 0.18f, 900.f);
        Bass(s, b0, 3.9f, c[0] - 24, 0.22f, 0.4f);
        for (float beat : {0.f, 2.f})
            for (std::size_t n = 0; n < c.size(); ++n)
                Bell(s, b0 + beat + 0.02f * n, 1.8f * s.Beat(), c[n], 0.07f, -0.3f + 0.2f * n);
    }
    for (const Note& n : melody) Bell(s, n.beat, n.beats * s.Beat(), n.note + 12, 0.11f, 0.2f);
}

// Boss: driving E minor, fast bass eighths, backbeat, stabs and a lead.
void Boss(Song& s, Rng& rng, int bars) {
    const std::vector<Chord> chords = {{64, 67, 71}, {64, 67, 71}, {60, 64, 67}, {62, 66, 69},
                                       {64, 67, 71}, {64, 67, 71}, {60, 64, 67}, {59, 63, 66}};
    // The riff is eight beats long, so it is started only on even bars.
    const std::vector<Note> riff = {{0, .5, 76}, {.5, .5, 79}, {1, 1, 83}, {2, .5, 81}, {2.5, .5, 79}, {3, 1, 78},
                                    {4, .5, 76}, {4.5, .5, 79}, {5, 1, 83}, {6, 1, 86}, {7, 1, 83}};
    for (int bar = 0; bar < bars; ++bar) {
        const Chord& c = chords[static_cast<std::size_t>(bar) % chords.size()];
        const float b0 = 4.f * bar;
        for (float k : {0.f, 1.5f, 2.f, 3.5f}) Kick(s, b0 + k, 0.6f);
        Snare(s, rng, b0 + 1, 0.42f);
        Snare(s, rng, b0 + 3, 0.42f);
        for (int h = 0; h < 8; ++h) Hat(s, rng, b0 + 0.5f * h, h % 2 ? 0.14f : 0.1f, 0.3f);
        // The last eighth of the bar jumps an octave as a lead-in: over E (64) that is seven times
        // 40, then 52.
        for (int e = 0; e < 8; ++e) Bass(s, b0 + 0.5f * e, 0.42f, c[0] - 24 + (e == 7 ? 12 : 0), 0.36f, 1.3f);
        // A stab is shorter than the pad's 0.35 s attack at any tempo above 60 bpm. Its release
        // starts before it reaches full level, so it is softer than the gain suggests.
        for (float stab : {0.5f, 2.5f}) Pad(s, b0 + stab, 0.35f, c, 0.2f, 2200.f);
        // Bars 2, 6 and so on play the riff four semitones lower, over the C chord: 76 becomes 72.
        if (bar % 2 == 0)
            for (const Note& n : riff) Lead(s, b0 + n.beat, n.beats * 0.85f, n.note - (bar % 4 == 2 ? 4 : 0), 0.16f, 0.1f);
    }
}

}  // namespace

// Checks tempo and length, lets the chosen style fill a Song, then mixes it down. Nothing is
// written to `out` before the checks have passed.
bool RenderMusic(const SoundEntry& entry, Rng& rng, Pcm& out, std::string& error) {
    const float bpm = static_cast<float>(entry.Number("bpm", 120.0));
    // Written as a negated range so that a NaN tempo is rejected too.
    if (!(bpm >= 40.f && bpm <= 240.f)) {
        error = "bpm must be in [40, 240]";
        return false;
    }
    const double barSeconds = 4.0 * 60.0 / bpm;
    const int bars = static_cast<int>(std::lround(entry.seconds / barSeconds));
    // The length must match whole bars to within a millisecond, or the beat would stumble at the
    // loop point. At 120 bpm a bar is 2 s: 16 s gives 8 bars, while 15 s rounds to 8 bars, is a
    // full second off and is refused.
    if (bars < 1 || std::fabs(bars * barSeconds - entry.seconds) > 0.001) {
        error = "a " + std::to_string(bpm) + " bpm loop must last a whole number of bars (" +
                std::to_string(barSeconds) + " s each)";
        return false;
    }
    using Style = void (*)(Song&, Rng&, int);
    // Each style comes with the room size that Mixdown gives its reverb. The names in the error
    // message below are typed by hand, so a new style has to be added in both places.
    static const std::map<std::string, std::pair<Style, float>> styles = {
        {"grass", {&Grass, 0.5f}}, {"sand", {&Sand, 0.6f}}, {"water", {&Water, 0.8f}},
        {"rest", {&Rest, 0.8f}},   {"boss", {&Boss, 0.45f}}};
    const std::string style = entry.Text("style", "");
    auto it = styles.find(style);
    if (it == styles.end()) {
        error = "unknown music style '" + style + "' (known: boss, grass, rest, sand, water)";
        return false;
    }
    Song song(bpm, bars);
    it->second.first(song, rng, bars);
    song.Mixdown(out, it->second.second);
    return true;
}

}  // namespace soundgen
