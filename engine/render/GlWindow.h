#pragma once
#include <memory>
#include <string>
#include <string_view>

struct SDL_Window;

namespace eng {

/// The game window: SDL2 with an OpenGL 3.3 core context made current on this thread
/// (functions through libepoxy). High-DPI aware: the drawable may have more pixels than the
/// window has points. Opening never crashes: without a display or a usable context it returns
/// null and says why in plain words (the SDL error, and the GL strings when a context was
/// made but is too old).
class GlWindow {
public:
    struct Options {
        std::string title = "Korvane";
        int width = 540;    ///< [Units: window points]
        int height = 960;
        bool resizable = true;
        bool vsync = true;
        bool hidden = false;  ///< offscreen use (screenshots, tests, benchmarks); may use SDL's offscreen driver
    };

    static std::unique_ptr<GlWindow> Open(const Options& options, std::string& error);
    ~GlWindow();
    GlWindow(const GlWindow&) = delete;
    GlWindow& operator=(const GlWindow&) = delete;

    SDL_Window* Handle() const { return m_window; }
    unsigned WindowId() const;
    /// Size in pixels of the drawable (what the GL draws into).
    void DrawableSize(int& w, int& h) const;
    /// Size in window points (what mouse coordinates use).
    void WindowSize(int& w, int& h) const;
    void Swap();
    void SetFullscreen(bool on);
    bool IsFullscreen() const { return m_fullscreen; }
    /// "vendor / renderer / version" of the context.
    const std::string& GlDescription() const { return m_glDescription; }
    /// Multisampling the game's image gets in this window: 4x, none on a software rasteriser
    /// (it pays for every sample on the CPU).
    int DefaultMsaaSamples() const { return m_software ? 0 : 4; }
    /// True for the GL_RENDERER strings of Mesa's CPU rasterisers (llvmpipe, softpipe, swrast).
    static bool IsSoftwareRasteriser(std::string_view glRenderer);

private:
    GlWindow() = default;
    SDL_Window* m_window = nullptr;
    void* m_context = nullptr;
    bool m_fullscreen = false;
    bool m_videoInit = false;
    bool m_software = false;
    std::string m_glDescription;
};

}  // namespace eng
