#pragma once

namespace eng {

/// Size of the current world's screen in pixels. Headless it is a virtual screen (1080×1920
/// unless the engine is configured otherwise); windowed it follows the drawable size of the
/// window. Camera maths uses it, so projection-driven gameplay is the same headless.
/// Without a current world the defaults are reported.
struct Screen {
    static constexpr int DefaultWidth = 1080;
    static constexpr int DefaultHeight = 1920;

    static int Width();
    static int Height();
    /// [Limit: w, h >= 1; smaller values are raised to 1]
    static void SetSize(int w, int h);

    /// The wish for a fullscreen window (process-wide; off at start). A windowed driver
    /// follows it each frame; headless it is only remembered.
    static bool Fullscreen();
    static void SetFullscreen(bool on);
};

}  // namespace eng
