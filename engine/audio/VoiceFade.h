#pragma once

namespace eng {

/// The fade level of one playing voice or of the music stream: a linear ramp from the current
/// level to a target over a number of seconds, optionally ending the voice at the bottom.
/// Both devices use it, so headless and windowed runs fade identically.
struct VoiceFade {
    float level = 1.f;     ///< [0, 1] current multiplier
    float target = 1.f;    ///< [0, 1] where the ramp ends
    float rate = 0.f;      ///< level change per second (>= 0); 0 means no ramp
    bool stopAtEnd = false;

    /// Starts silent and rises to 1 over `seconds` (at once when <= 0).
    static VoiceFade In(float seconds) {
        VoiceFade f;
        if (seconds > 0.f) {
            f.level = 0.f;
            f.rate = 1.f / seconds;
        }
        return f;
    }
    /// Ramps down from the current level to 0 over `seconds` and then asks to stop.
    void Out(float seconds) {
        target = 0.f;
        stopAtEnd = true;
        rate = seconds > 0.f ? level / seconds : 0.f;
        if (seconds <= 0.f) level = 0.f;
    }
    bool Stopping() const { return stopAtEnd; }
    /// Advances the ramp; true once a stop-at-end ramp reached the bottom.
    bool Advance(float seconds) {
        if (level < target) {
            level = rate > 0.f ? level + rate * seconds : target;
            if (level > target) level = target;
        } else if (level > target) {
            level = rate > 0.f ? level - rate * seconds : target;
            if (level < target) level = target;
        }
        return stopAtEnd && level <= 0.f;
    }
};

}  // namespace eng
