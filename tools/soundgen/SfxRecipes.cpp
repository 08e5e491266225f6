// The sound-effect recipes. Each layers a few simple voices — pitched oscillators, filtered
// noise bursts, resonant "modes" for wood and metal — under envelopes, and most finish in a
// little room reverb so nothing sounds dry or harsh. Loudness is set later by normalising.

#include <algorithm>

#include "tools/soundgen/Recipes.h"

namespace soundgen {

namespace {

// Also used as T(frames) to get a buffer's whole length in seconds.
float T(std::size_t i) { return static_cast<float>(i) / kRate; }

// Mixes a room into a mono buffer: `wet` of the reverb's output on top of the dry sound.
void AddRoom(Mono& s, float wet, float size, float damping) {
    // The buffer is not lengthened, so whatever still rings at its end is cut off. The reverb's
    // two sides are averaged to fit one channel.
    Reverb room(size, damping);
    for (float& x : s) {
        float l, r;
        room.Process(x, l, r);
        x += wet * 0.5f * (l + r);
    }
}

// A decaying sine "mode" (a resonance of a struck body) added from `start` seconds.
void AddMode(Mono& s, float start, float hz, float tau, float amp, float glide = 0.f) {
    Osc osc;
    // A start beyond the end of the buffer adds nothing, so recipes can place layers without
    // checking the entry's length.
    for (std::size_t i = Frames(start); i < s.size(); ++i) {
        const float t = T(i) - start;
        const float env = Decay(t, tau);
        // The envelope only falls from here on, so stopping at this level saves rendering an
        // inaudible rest.
        if (env < 1e-4f) break;
        s[i] += amp * env * osc.Sine(hz * (1.f + glide * t));
    }
}

// A band-passed noise burst: `attack` then decay `tau`, centre `hz`.
void AddBurst(Mono& s, Rng& rng, float start, float hz, float q, float attack, float tau, float amp) {
    Biquad bp;
    bp.SetBandPass(hz, q);
    for (std::size_t i = Frames(start); i < s.size(); ++i) {
        const float t = T(i) - start;
        const float env = Hit(t, attack, tau);
        // The level test waits for the attack to pass; during the rise the envelope can still be
        // under 1e-4, and the burst would end before it began.
        if (t > attack && env < 1e-4f) break;
        // Takes one random number per rendered sample from the shared generator, so changing the
        // length of one noise layer also changes the noise of the layers after it, even with the
        // same seed.
        s[i] += amp * env * bp.Process(rng.Bipolar());
    }
}

// A falling sine thump (kicks, booms, impacts): pitch glides from `fromHz` to `toHz`.
void AddThump(Mono& s, float start, float fromHz, float toHz, float glideTau, float tau, float amp) {
    Osc osc;
    for (std::size_t i = Frames(start); i < s.size(); ++i) {
        const float t = T(i) - start;
        const float env = Hit(t, 0.002f, tau);
        // The 10 ms wait comfortably covers the 2 ms attack, for the same reason as in AddBurst.
        if (t > 0.01f && env < 1e-4f) break;
        // Decay scales the distance still to go: with 95 to 34 Hz, a Decay of 0.5 gives 34 + 61 *
        // 0.5 = 64.5 Hz.
        const float hz = toHz + (fromHz - toHz) * Decay(t, glideTau);
        s[i] += amp * env * osc.Sine(hz);
    }
}

// Noise through a low-pass whose cutoff falls from `fromHz` to `toHz` (explosion bodies).
void AddRumble(Mono& s, Rng& rng, float start, float fromHz, float toHz, float sweepTau, float attack, float tau,
               float amp) {
    // Two low-passes in series cut the highs more steeply than one would. Both are retuned for
    // every sample as the cutoff moves, which works because designing a filter rewrites its
    // coefficients and leaves its running state alone.
    Biquad lp1, lp2;
    for (std::size_t i = Frames(start); i < s.size(); ++i) {
        const float t = T(i) - start;
        const float env = Hit(t, attack, tau);
        if (t > attack && env < 1e-4f) break;
        const float cutoff = toHz + (fromHz - toHz) * Decay(t, sweepTau);
        lp1.SetLowPass(cutoff, 0.8f);
        lp2.SetLowPass(cutoff, 0.6f);
        s[i] += amp * env * lp2.Process(lp1.Process(rng.Bipolar()));
    }
}

// ---- vehicles ---------------------------------------------------------------------------

// One engine sample at firing rate `hz`: a lopey pulse with a noisy exhaust, low-passed by rpm.
struct EngineVoice {
    // Oscillator phases and filter memory live here between calls, so use one instance per engine
    // and call Next once per sample, in order.
    Osc fire, half, sub;
    Biquad tone, exhaust;
    float Next(float hz, float load, Rng& rng) {
        // Two of the three layers run at half the firing rate, so the pattern repeats over two
        // firings and alternate ones sound different; that is the lope.
        const float pulse = 0.55f * fire.Saw(hz) + 0.35f * half.Square(hz * 0.5f, 0.3f) + 0.5f * sub.Sine(hz * 0.5f);
        // The tone brightens with speed and load: 32 Hz at load 0.1 gives 180 + 288 + 50 = 518 Hz.
        tone.SetLowPass(180.f + hz * 9.f + 500.f * load, 0.9f);
        exhaust.SetBandPass(hz * 3.f + 200.f, 0.8f);
        // Ties the exhaust noise to the firing cycle: it swells and drops between 0 and 1 once per
        // firing instead of hissing steadily.
        const float chug = 0.5f + 0.5f * std::sin(kTwoPi * fire.Phase());
        return tone.Process(pulse) + (0.15f + 0.3f * load) * chug * exhaust.Process(rng.Bipolar());
    }
};

Mono EngineStart(const SoundEntry&, std::size_t frames, Rng& rng) {
    Mono s(frames, 0.f);
    const float total = T(frames);
    const float ignite = 0.82f;
    // Starter motor: a whining crank with the compression strokes pulsing it.
    Osc whine, crank;
    Biquad whineTone, crankTone;
    whineTone.SetBandPass(900.f, 1.5f);
    crankTone.SetLowPass(350.f);
    for (std::size_t i = 0; i < frames; ++i) {
        const float t = T(i);
        // The starter's fade-out ends at 0.97 s, so nothing is left to add after that.
        if (t > ignite + 0.15f) break;
        const float stroke = 0.5f + 0.5f * std::sin(kTwoPi * 6.5f * t);
        const float env = Smooth(t, 0.f, 0.05f) * (1.f - Smooth(t, ignite - 0.05f, ignite + 0.15f));
        const float motor = whineTone.Process(whine.Saw(210.f + 25.f * stroke)) * 0.35f;
        // Squaring the stroke narrows the noise pulses: halfway up, at 0.5, the noise is already
        // down to a quarter.
        const float body = crankTone.Process(rng.Bipolar() * stroke * stroke) * 1.6f + 0.4f * crank.Sine(52.f) * stroke;
        s[i] += env * (motor + body);
    }
    // The catch: a soft thump, then the engine revs up and settles to idle.
    AddThump(s, ignite, 110.f, 45.f, 0.05f, 0.18f, 0.7f);
    // The engine enters at 0.82 s while the starter is still fading until 0.97 s, so the two
    // overlap without a gap.
    EngineVoice engine;
    for (std::size_t i = Frames(ignite); i < frames; ++i) {
        const float t = T(i) - ignite;
        const float rev = Smooth(t, 0.f, 0.45f) * (1.f - Smooth(t, 0.55f, 1.4f));
        // The pitch climbs from about 30 to 72 Hz in 0.45 s, holds briefly, and is back near 30 Hz
        // 1.4 s after ignition, with a slow 2 Hz waver on top.
        const float hz = 30.f + 42.f * rev + 2.f * std::sin(kTwoPi * 1.7f * t);
        // The fade-in counts from ignition, but the fade-out uses absolute time so that it ends
        // exactly with the buffer.
        const float env = Smooth(t, 0.f, 0.04f) * (1.f - Smooth(T(i), total - 0.45f, total));
        s[i] += 0.8f * env * engine.Next(hz, rev, rng);
    }
    AddRoom(s, 0.12f, 0.4f, 0.5f);
    return s;
}

// The entry should also say loop=true; otherwise Synthesise fades both ends and the join made here
// becomes audible.
Mono EngineIdle(const SoundEntry& entry, std::size_t frames, Rng& rng) {
    // Render past the end and fold the tail over the start: the loop has no seam.
    const std::size_t fold = Frames(0.25);
    Mono long_(frames + fold, 0.f);
    EngineVoice engine;
    const float hz = static_cast<float>(entry.Number("hz", 32.0));
    // The pitch waver makes exactly two cycles over the loop, so the extra tail has the same pitch
    // as the start it will be blended into.
    for (std::size_t i = 0; i < long_.size(); ++i) long_[i] = engine.Next(hz + 1.2f * std::sin(kTwoPi * T(i) / T(frames) * 2.f), 0.1f, rng);
    Mono s(long_.begin(), long_.begin() + static_cast<std::ptrdiff_t>(frames));
    // At i = 0 the weight is 0, so the first sample is long_[frames], the natural successor of the
    // loop's last sample. The weight then shifts linearly until the start plays unaltered.
    for (std::size_t i = 0; i < fold; ++i) {
        const float w = static_cast<float>(i) / static_cast<float>(fold);
        s[i] = s[i] * w + long_[frames + i] * (1.f - w);
    }
    return s;
}

// ---- interface --------------------------------------------------------------------------

Mono Click(const SoundEntry& entry, std::size_t frames, Rng& rng) {
    Mono s(frames, 0.f);
    // The layers are ratios of this one pitch, so `hz` moves the whole click: 1800 gives modes at
    // 1800, 1008 and 3780 Hz and noise around 2700 Hz.
    const float pitch = static_cast<float>(entry.Number("hz", 1800.0));
    AddMode(s, 0.f, pitch, 0.012f, 0.8f);
    AddMode(s, 0.f, pitch * 0.56f, 0.02f, 0.6f);
    AddMode(s, 0.f, pitch * 2.1f, 0.005f, 0.25f);
    AddBurst(s, rng, 0.f, pitch * 1.5f, 1.2f, 0.0005f, 0.003f, 0.5f);
    return s;
}

// Uses no random numbers, so the entry's seed has no effect on it.
Mono CoinPickup(const SoundEntry&, std::size_t frames, Rng&) {
    Mono s(frames, 0.f);
    // Two bright bell notes a fourth apart (B5, E6), sine partials with a soft metallic overtone.
    const float notes[2] = {NoteHz(83), NoteHz(88)};
    const float starts[2] = {0.f, 0.07f};
    for (int n = 0; n < 2; ++n) {
        // The first note is cut short to lead into the second, which rings. Higher partials die
        // sooner: for the second note the decays are 0.16, 0.096 and 0.056 s.
        const float tau = n == 0 ? 0.05f : 0.16f;
        AddMode(s, starts[n], notes[n], tau, 0.7f);
        AddMode(s, starts[n], notes[n] * 2.f, tau * 0.6f, 0.2f);
        AddMode(s, starts[n], notes[n] * 2.76f, tau * 0.35f, 0.12f);
    }
    AddRoom(s, 0.25f, 0.5f, 0.4f);
    return s;
}

Mono CardReveal(const SoundEntry&, std::size_t frames, Rng& rng) {
    Mono s(frames, 0.f);
    // A swish as the card turns...
    Biquad bp;
    for (std::size_t i = 0; i < frames; ++i) {
        const float t = T(i);
        if (t > 0.35f) break;
        // The band sweeps from 500 up to 4500 Hz in 0.3 s; the rising centre is what makes plain
        // noise read as movement.
        bp.SetBandPass(500.f + 4000.f * Smooth(t, 0.f, 0.3f), 1.4f);
        s[i] += 0.5f * Smooth(t, 0.f, 0.12f) * (1.f - Smooth(t, 0.15f, 0.35f)) * bp.Process(rng.Bipolar());
    }
    // ...then a rising sparkle: C6 E6 G6 C7.
    const int notes[4] = {84, 88, 91, 96};
    for (int n = 0; n < 4; ++n) {
        // Notes start at 0.18, 0.24, 0.30 and 0.36 s, the first ones under the fading swish so
        // that the two parts join.
        const float start = 0.18f + 0.06f * n;
        AddMode(s, start, NoteHz(static_cast<float>(notes[n])), 0.18f, 0.35f);
        AddMode(s, start, NoteHz(static_cast<float>(notes[n])) * 3.f, 0.05f, 0.06f);
    }
    AddRoom(s, 0.35f, 0.6f, 0.3f);
    return s;
}

Mono FailureSting(const SoundEntry&, std::size_t frames, Rng&) {
    Mono s(frames, 0.f);
    // A muted-horn "wah wah wah waaah": G4 F#4 F4 E4, the filter opening on each note.
    const float notes[4] = {67, 66, 65, 64};
    const float starts[4] = {0.f, 0.27f, 0.54f, 0.81f};
    const float lengths[4] = {0.25f, 0.25f, 0.25f, 0.7f};
    for (int n = 0; n < 4; ++n) {
        // Fresh oscillators and filter for each note, so a note begins without the phase or
        // ringing of the one before.
        Osc a, b;
        Biquad wah;
        const float hz = NoteHz(notes[n]);
        for (std::size_t i = Frames(starts[n]); i < frames; ++i) {
            const float t = T(i) - starts[n];
            if (t > lengths[n] + 0.1f) break;
            // The release runs 0.1 s past the nominal length: the first note ends at 0.35 s, after
            // the second has begun at 0.27 s, which slurs them together.
            const float env = Smooth(t, 0.f, 0.03f) * (1.f - Smooth(t, lengths[n] - 0.05f, lengths[n] + 0.1f));
            // Only the long last note wavers, by 1.2 percent, and the waver grows in between 0.1
            // and 0.3 s.
            const float vibrato = n == 3 ? 1.f + 0.012f * std::sin(kTwoPi * 5.5f * t) * Smooth(t, 0.1f, 0.3f) : 1.f;
            // The cutoff goes from 300 up to 1420 Hz mid-note and back. Capping the ratio at 1
            // holds it at 300 through the release; past 1 the sine would turn negative and pull it
            // lower.
            wah.SetLowPass(300.f + 1400.f * std::sin(kPi * std::min(1.f, t / lengths[n])) * 0.8f, 2.f);
            s[i] += 0.5f * env * wah.Process(a.Saw(hz * vibrato) + 0.5f * b.Saw(hz * vibrato * 1.004f));
        }
    }
    AddRoom(s, 0.3f, 0.6f, 0.5f);
    return s;
}

// ---- weapons ----------------------------------------------------------------------------

Mono MachineGun(const SoundEntry&, std::size_t frames, Rng& rng) {
    Mono s(frames, 0.f);
    // The four guns share this layering and differ mainly in scale. From machine gun through rifle
    // and shotgun to cannon, the rumble's decay grows 0.022, 0.06, 0.09, 0.35 s and its final
    // cutoff drops 900, 600, 350, 140 Hz.
    AddRumble(s, rng, 0.f, 5000.f, 900.f, 0.015f, 0.0005f, 0.022f, 1.0f);
    AddThump(s, 0.f, 170.f, 70.f, 0.012f, 0.03f, 0.8f);
    AddBurst(s, rng, 0.f, 2500.f, 0.9f, 0.0003f, 0.004f, 0.5f);
    // Shapes the summed layers together, before the room is added, so the reverb tail is not
    // shaped itself. The gain sets how hard Soft is driven; the final peak is set later by Finish.
    for (float& x : s) x = Soft(1.4f * x);
    AddRoom(s, 0.08f, 0.3f, 0.6f);
    return s;
}

Mono Rifle(const SoundEntry&, std::size_t frames, Rng& rng) {
    Mono s(frames, 0.f);
    AddBurst(s, rng, 0.f, 3200.f, 0.7f, 0.0003f, 0.008f, 1.0f);
    AddRumble(s, rng, 0.f, 4000.f, 600.f, 0.03f, 0.001f, 0.06f, 0.9f);
    AddThump(s, 0.f, 140.f, 60.f, 0.02f, 0.06f, 0.6f);
    for (float& x : s) x = Soft(1.3f * x);
    AddRoom(s, 0.22f, 0.55f, 0.55f);  // the slap back from the surroundings
    return s;
}

Mono Shotgun(const SoundEntry&, std::size_t frames, Rng& rng) {
    Mono s(frames, 0.f);
    AddRumble(s, rng, 0.f, 3000.f, 350.f, 0.05f, 0.001f, 0.09f, 1.2f);
    AddThump(s, 0.f, 120.f, 48.f, 0.03f, 0.12f, 0.9f);
    AddBurst(s, rng, 0.f, 1800.f, 0.6f, 0.0005f, 0.012f, 0.6f);
    for (float& x : s) x = Soft(1.3f * x);
    AddRoom(s, 0.25f, 0.6f, 0.6f);
    return s;
}

Mono Cannon(const SoundEntry&, std::size_t frames, Rng& rng) {
    Mono s(frames, 0.f);
    AddThump(s, 0.f, 95.f, 34.f, 0.08f, 0.32f, 1.1f);
    AddRumble(s, rng, 0.f, 1800.f, 140.f, 0.08f, 0.002f, 0.35f, 1.3f);
    AddBurst(s, rng, 0.f, 2200.f, 0.8f, 0.0005f, 0.01f, 0.5f);
    for (float& x : s) x = Soft(1.2f * x);
    AddRoom(s, 0.3f, 0.75f, 0.6f);
    return s;
}

Mono Beam(const SoundEntry&, std::size_t frames, Rng&) {
    Mono s(frames, 0.f);
    Osc a, b, shimmer, lfo;
    Biquad tone;
    const float total = T(frames);
    for (std::size_t i = 0; i < frames; ++i) {
        const float t = T(i);
        // One slow wobble multiplies every oscillator's pitch, so they drift together and the
        // slight detuning between the two saws keeps its ratio.
        const float wobble = 1.f + 0.02f * lfo.Sine(11.f);
        const float hz = 180.f + 60.f * Decay(t, 0.08f);
        tone.SetBandPass(700.f + 2200.f * Decay(t, 0.12f), 1.2f);
        const float body = tone.Process(a.Saw(hz * wobble) + b.Saw(hz * 1.007f * wobble));
        // The release is measured back from the end, so the beam fills whatever length the entry
        // gives and closes over the last 0.18 s.
        const float env = Smooth(t, 0.f, 0.015f) * (1.f - Smooth(t, total - 0.18f, total));
        s[i] = env * (0.7f * body + 0.18f * shimmer.Sine(hz * 4.f * wobble));
    }
    AddRoom(s, 0.2f, 0.5f, 0.4f);
    return s;
}

Mono RocketLaunch(const SoundEntry&, std::size_t frames, Rng& rng) {
    Mono s(frames, 0.f);
    AddBurst(s, rng, 0.f, 900.f, 0.7f, 0.001f, 0.03f, 0.8f);  // ignition pop
    AddThump(s, 0.f, 90.f, 50.f, 0.04f, 0.1f, 0.5f);
    Biquad hiss, roar;
    const float total = T(frames);
    for (std::size_t i = 0; i < frames; ++i) {
        const float t = T(i);
        // The exhaust rises as it leaves, then falls away in pitch as it flies off.
        const float away = Smooth(t, 0.35f, total);
        // The centre rises from 700 to 2300 Hz in the first 0.3 s, then sinks to 1400 Hz by the
        // end.
        hiss.SetBandPass(700.f + 1600.f * Smooth(t, 0.f, 0.3f) - 900.f * away, 0.9f);
        roar.SetLowPass(260.f - 120.f * away);
        const float env = Smooth(t, 0.01f, 0.12f) * (1.f - Smooth(t, 0.25f, total));
        // One noise value feeds both filters, so hiss and roar are two bands of the same exhaust
        // rather than two separate sources.
        const float n = rng.Bipolar();
        s[i] += env * (0.55f * hiss.Process(n) + 0.9f * roar.Process(n));
    }
    AddRoom(s, 0.2f, 0.6f, 0.5f);
    return s;
}

Mono Reload(const SoundEntry&, std::size_t frames, Rng& rng) {
    Mono s(frames, 0.f);
    for (float at : {0.03f, 0.3f}) {
        AddBurst(s, rng, at, 3200.f, 1.5f, 0.0003f, 0.004f, 0.9f);
        AddMode(s, at, 1750.f, 0.014f, 0.5f);
        // A lower mode 4 ms behind the first makes each click sound like two parts meeting.
        AddMode(s, at + 0.004f, 980.f, 0.02f, 0.35f);
    }
    // The slide between the clicks.
    Biquad slide;
    slide.SetBandPass(2200.f, 0.8f);
    // The second bound matters for short entries: without it a length under 0.27 s would write
    // past the buffer.
    for (std::size_t i = Frames(0.08); i < Frames(0.27) && i < frames; ++i) {
        const float t = T(i);
        s[i] += 0.12f * Smooth(t, 0.08f, 0.12f) * (1.f - Smooth(t, 0.22f, 0.27f)) * slide.Process(rng.Bipolar());
    }
    AddRoom(s, 0.1f, 0.3f, 0.5f);
    return s;
}

// ---- impacts ----------------------------------------------------------------------------

Mono Explosion(const SoundEntry& entry, std::size_t frames, Rng& rng) {
    Mono s(frames, 0.f);
    // Scales times rather than pitches: a larger size makes the thump and rumbles last longer and
    // adds debris, 14 pops at size 1 and 7 at 0.5.
    const float size = static_cast<float>(entry.Number("size", 1.0));
    AddThump(s, 0.f, 80.f, 30.f, 0.1f * size, 0.35f * size, 1.2f);
    AddRumble(s, rng, 0.f, 2600.f, 160.f, 0.12f * size, 0.004f, 0.45f * size, 1.6f);
    AddRumble(s, rng, 0.05f, 600.f, 90.f, 0.3f * size, 0.05f, 0.6f * size, 0.9f);
    // Debris crackles scattered over the tail.
    const int pops = static_cast<int>(14 * size);
    for (int p = 0; p < pops; ++p) {
        // Pops stay within the first nine tenths of the sound, and later ones are quieter through
        // the Decay in their level.
        const float at = rng.Range(0.05f, 0.9f * T(frames));
        AddBurst(s, rng, at, rng.Range(1200.f, 4000.f), 2.f, 0.0005f, rng.Range(0.003f, 0.01f),
                 rng.Range(0.1f, 0.35f) * Decay(at, 0.5f * size));
    }
    for (float& x : s) x = Soft(1.2f * x);
    AddRoom(s, 0.3f, 0.8f, 0.6f);
    return s;
}

Mono BulletHit(const SoundEntry&, std::size_t frames, Rng& rng) {
    Mono s(frames, 0.f);
    AddBurst(s, rng, 0.f, 4000.f, 0.9f, 0.0003f, 0.004f, 0.9f);
    // The modes stand at about 1 : 1.58 : 2.23, not whole multiples, so the ring is heard as metal
    // and not as a musical note.
    AddMode(s, 0.f, 2350.f, 0.05f, 0.35f);
    AddMode(s, 0.f, 3710.f, 0.035f, 0.22f);
    AddMode(s, 0.f, 5230.f, 0.02f, 0.12f);
    AddThump(s, 0.f, 300.f, 150.f, 0.01f, 0.02f, 0.4f);
    AddRoom(s, 0.15f, 0.4f, 0.5f);
    return s;
}

Mono CarRam(const SoundEntry&, std::size_t frames, Rng& rng) {
    Mono s(frames, 0.f);
    AddThump(s, 0.f, 110.f, 55.f, 0.04f, 0.16f, 1.0f);
    AddRumble(s, rng, 0.f, 3000.f, 500.f, 0.05f, 0.001f, 0.12f, 1.0f);
    // Bent sheet metal: inharmonic modes, slightly detuned pairs so they shimmer.
    const float modes[6] = {317.f, 521.f, 846.f, 1293.f, 1733.f, 2411.f};
    for (int m = 0; m < 6; ++m) {
        // Higher modes are shorter and weaker: the decay goes from 0.35 s for the first to about
        // 0.12 s for the sixth.
        const float tau = 0.35f / (1.f + 0.4f * m);
        AddMode(s, 0.f, modes[m], tau, 0.3f / (1.f + 0.3f * m));
        // The twin is 1.3 percent sharp, so each pair beats: about 4 times a second at 317 Hz and
        // 31 times at 2411 Hz.
        AddMode(s, 0.002f, modes[m] * 1.013f, tau, 0.2f / (1.f + 0.3f * m));
    }
    for (float& x : s) x = Soft(1.1f * x);
    AddRoom(s, 0.22f, 0.5f, 0.5f);
    return s;
}

Mono WoodBreak(const SoundEntry&, std::size_t frames, Rng& rng) {
    Mono s(frames, 0.f);
    // The crack, the hollow knock of the planks, splinters flying, pieces landing.
    AddBurst(s, rng, 0.f, 2600.f, 1.f, 0.0004f, 0.006f, 1.0f);
    const float knock[4] = {190.f, 420.f, 745.f, 1130.f};
    for (int k = 0; k < 4; ++k) AddMode(s, 0.f, knock[k], 0.09f / (1.f + 0.5f * k), 0.5f / (1.f + 0.4f * k));
    AddBurst(s, rng, 0.045f, 1900.f, 1.f, 0.0004f, 0.01f, 0.7f);
    // The second crack, 45 ms later, reuses the three lowest knocks 12 percent higher, so it
    // sounds like the same wood in a smaller piece.
    for (int k = 0; k < 3; ++k) AddMode(s, 0.045f, knock[k] * 1.12f, 0.06f, 0.3f / (1.f + 0.5f * k));
    for (int p = 0; p < 16; ++p) {
        // Multiplying two random numbers crowds the splinters toward the start: they span 0.03 to
        // 0.53 s but average about 0.155 s.
        const float at = 0.03f + 0.5f * rng.Uniform() * rng.Uniform();
        AddBurst(s, rng, at, rng.Range(1500.f, 5000.f), 2.5f, 0.0004f, rng.Range(0.003f, 0.012f),
                 rng.Range(0.15f, 0.45f) * Decay(at, 0.35f));
        AddMode(s, at, rng.Range(600.f, 1600.f), 0.015f, 0.08f);
    }
    for (float at : {0.32f, 0.45f, 0.6f}) {
        AddThump(s, at, 140.f, 90.f, 0.02f, 0.05f, 0.25f * Decay(at, 0.5f));
        AddMode(s, at, rng.Range(300.f, 500.f), 0.04f, 0.12f);
    }
    AddRoom(s, 0.2f, 0.5f, 0.6f);
    return s;
}

Mono SoldierDeath(const SoundEntry&, std::size_t frames, Rng& rng) {
    Mono s(frames, 0.f);
    // A short vocal "uhh": a glottal buzz through three vowel formants, sliding down.
    Osc glottis;
    Biquad f1, f2, f3;
    for (std::size_t i = 0; i < frames; ++i) {
        const float t = T(i);
        if (t > 0.42f) break;
        // The pitch slides from 150 to 95 Hz, with a small random shift on each sample to roughen
        // the voice.
        const float hz = 150.f - 55.f * Smooth(t, 0.f, 0.4f) + 3.f * rng.Bipolar();
        const float open = Smooth(t, 0.f, 0.12f);
        // The lower two formants move up as the mouth opens, 450 to 700 Hz and 900 to 1200 Hz in
        // 0.12 s, while the third stays put.
        f1.SetBandPass(450.f + 250.f * open, 5.f);
        f2.SetBandPass(900.f + 300.f * open, 7.f);
        f3.SetBandPass(2450.f, 9.f);
        const float source = glottis.Saw(hz) + 0.08f * rng.Bipolar();
        const float env = Smooth(t, 0.f, 0.02f) * (1.f - Smooth(t, 0.15f, 0.42f));
        s[i] = env * (1.0f * f1.Process(source) + 0.6f * f2.Process(source) + 0.25f * f3.Process(source));
    }
    AddThump(s, 0.38f, 120.f, 70.f, 0.02f, 0.06f, 0.35f);  // the body landing
    AddRumble(s, rng, 0.38f, 900.f, 300.f, 0.03f, 0.002f, 0.05f, 0.25f);
    AddRoom(s, 0.15f, 0.4f, 0.5f);
    return s;
}

Mono ElectricZap(const SoundEntry&, std::size_t frames, Rng& rng) {
    Mono s(frames, 0.f);
    Osc buzz, hum;
    Biquad tone, crackle;
    tone.SetBandPass(1300.f, 1.1f);
    crackle.SetHighPass(3000.f);
    const float total = T(frames);
    float gate = 0.f;
    for (std::size_t i = 0; i < frames; ++i) {
        const float t = T(i);
        // The arc flickers: a random gate that re-rolls every few milliseconds.
        if (i % 160 == 0) gate = 0.35f + 0.65f * rng.Uniform();
        const float env = Smooth(t, 0.f, 0.01f) * (1.f - Smooth(t, total * 0.5f, total));
        const float arc = tone.Process(buzz.Square(120.f + 8.f * rng.Bipolar(), 0.3f)) + 0.25f * hum.Saw(60.f);
        // About 1.5 percent of samples carry a spark and the rest are silent, which gives separate
        // crackles instead of a hiss.
        const float sparks = rng.Uniform() > 0.985f ? rng.Bipolar() : 0.f;
        // The gate flickers the arc alone; sparks keep their own random timing.
        s[i] = env * (0.6f * gate * arc + 0.5f * crackle.Process(sparks * 2.f));
    }
    AddRoom(s, 0.12f, 0.3f, 0.4f);
    return s;
}

Mono Roar(const SoundEntry&, std::size_t frames, Rng& rng) {
    Mono s(frames, 0.f);
    Osc voice, sub;
    Biquad f1, f2, grit;
    const float total = T(frames);
    float jitter = 0.f;
    for (std::size_t i = 0; i < frames; ++i) {
        const float t = T(i);
        // A heavily smoothed random value, averaging over roughly 200 samples, so the pitch
        // wanders like a throat instead of turning into noise.
        jitter = 0.995f * jitter + 0.005f * rng.Bipolar();
        const float hz = 80.f + 25.f * std::sin(kPi * t / total) + 120.f * jitter;
        const float vowel = Smooth(t, 0.1f, total * 0.8f);  // "ah" closing to "oh"
        f1.SetBandPass(750.f - 300.f * vowel, 4.f);
        f2.SetBandPass(1200.f - 400.f * vowel, 5.f);
        grit.SetLowPass(1600.f);
        const float source = voice.Saw(hz) + 0.4f * sub.Square(hz * 0.5f) + 0.3f * grit.Process(rng.Bipolar());
        const float env = Smooth(t, 0.f, 0.15f) * (1.f - Smooth(t, total * 0.6f, total));
        // The envelope is applied after Soft, so the growl keeps the same drive and roughness
        // while it fades.
        s[i] = env * Soft(1.5f * (f1.Process(source) + 0.7f * f2.Process(source) + 0.2f * source));
    }
    AddRoom(s, 0.25f, 0.7f, 0.5f);
    return s;
}

}  // namespace

// Built on the first call and kept for the whole run, so the returned reference stays valid. The
// keys are the names a list entry may use; "music" is absent because Synthesise handles it before
// looking here.
const std::map<std::string, SfxRecipe>& SfxRecipes() {
    static const std::map<std::string, SfxRecipe> recipes = {
        {"engine_start", &EngineStart}, {"engine_idle", &EngineIdle},     {"click", &Click},
        {"coin", &CoinPickup},          {"card_reveal", &CardReveal},     {"failure", &FailureSting},
        {"machine_gun", &MachineGun},   {"rifle", &Rifle},                {"shotgun", &Shotgun},
        {"cannon", &Cannon},            {"beam", &Beam},                  {"rocket", &RocketLaunch},
        {"reload", &Reload},            {"explosion", &Explosion},        {"bullet_hit", &BulletHit},
        {"ram", &CarRam},               {"wood_break", &WoodBreak},       {"soldier_death", &SoldierDeath},
        {"zap", &ElectricZap},          {"roar", &Roar},
    };
    return recipes;
}

}  // namespace soundgen
