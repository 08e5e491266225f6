#pragma once
#include <filesystem>
#include <memory>
#include <string>

namespace eng {

class Engine;
class GlRenderer;
class GlWindow;
class SdlInput;

/// Runs an engine in a window: each frame it polls SDL events (input, resize, quit, F11 for
/// fullscreen), steps the engine with the real frame time (clamped, so a stall does not
/// become a leap), lets the GL renderer draw in the render phase, and shows the frame.
/// Frames are paced to the display: vsync where the driver honours it, and a FrameLimiter at
/// the display's refresh rate (60 when unknown) for where it does not, as software renderers
/// and virtual displays often do not; `fps` sets another cap, 0 none and no vsync.
/// Screenshot runs step a fixed frame time instead, so frame N always shows the same moment,
/// are not paced, write frame N as a PNG and stop.
///
///   WindowedDriver driver;
///   std::string why;
///   if (!driver.Open(engine, options, why)) { /* no display or GL: fall back, say why */ }
///   auto result = driver.Run();
class WindowedDriver {
public:
    struct Options {
        int width = 540;    ///< [Units: window points] the screen follows the drawable pixels
        int height = 960;
        bool vsync = true;
        bool hidden = false;
        float maxFrameTime = 0.1f;  ///< [Units: s] real frame times are clamped to this
        int maxFrames = 0;          ///< 0: no limit
        double maxSeconds = 0;      ///< scaled game seconds; 0: no limit
        int fps = -1;               ///< frame cap; -1: the display's refresh rate, 0: uncapped, no vsync
        std::filesystem::path screenshot;  ///< non-empty: write frame `screenshotFrame` here and stop
        int screenshotFrame = 1;           ///< 1-based
        float fixedFrameTime = 1.f / 60.f; ///< [Units: s] frame time of screenshot runs
        int msaaSamples = -1;              ///< multisampling of the window image (0: none; -1: the window's default)
    };
    struct Result {
        int frames = 0;
        double gameSeconds = 0;
        bool screenshotWritten = false;
        std::string error;  ///< why the screenshot failed, if it did
    };

    WindowedDriver();
    ~WindowedDriver();
    WindowedDriver(const WindowedDriver&) = delete;
    WindowedDriver& operator=(const WindowedDriver&) = delete;

    /// Opens the window and installs the GL renderer into the engine. False with a plain
    /// reason (SDL's error, the GL strings when a context was made) and nothing installed.
    bool Open(Engine& engine, const Options& options, std::string& error);
    /// "vendor / renderer / version" of the GL context once open.
    const std::string& GlDescription() const;
    /// Frames a second the run is capped at once open (0: uncapped).
    int FrameCap() const { return m_frameCap; }
    Result Run();
    /// Uninstalls the renderer and closes the window (also done by the destructor).
    void Close();

private:
    void SyncScreenSize();

    Engine* m_engine = nullptr;
    Options m_options;
    std::unique_ptr<GlWindow> m_window;
    std::unique_ptr<SdlInput> m_input;
    GlRenderer* m_renderer = nullptr;  // owned by the engine's render system
    int m_frameCap = 0;
};

}  // namespace eng
