/*
 * Opens an SDL window with an OpenGL context and wraps the SDL calls made on it afterwards. Open
 * works in a fixed order: video system, driver check, GL attributes, window, context, version
 * check, swap interval. It fills a half-built GlWindow as it goes, so when a step fails the
 * returning unique_ptr destroys it and the destructor undoes just the steps that were reached. The
 * description and the software flag are read from the live context, so they are set last.
 */
#include "engine/render/GlWindow.h"

#include <cstdlib>

#include <SDL.h>
#include <epoxy/gl.h>
#include <fmt/format.h>
#include <spdlog/spdlog.h>

namespace eng {

namespace {
std::string GlString(GLenum name) {
    const auto* s = reinterpret_cast<const char*>(glGetString(name));
    // glGetString returns null on an error, and building a std::string from null is undefined,
    // hence the placeholder.
    return s ? s : "?";
}
}  // namespace

std::unique_ptr<GlWindow> GlWindow::Open(const Options& options, std::string& error) {
    std::unique_ptr<GlWindow> window(new GlWindow());
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = fmt::format("SDL could not start its video system: {}", SDL_GetError());
        return nullptr;
    }
    // Set only after the subsystem has started, so the destructor's SDL_QuitSubSystem pairs with a
    // successful init.
    window->m_videoInit = true;
    // Without a display SDL may fall back to a windowless driver; that shows the player nothing,
    // so it counts as "no display" unless it was asked for by name or the window is hidden
    // anyway (a screenshot drawn off-screen).
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    const char* requested = std::getenv("SDL_VIDEODRIVER");
    // Any non-empty SDL_VIDEODRIVER counts as asking by name. Without it, a hidden window passes
    // on "offscreen" but still fails on "dummy" or "evdev".
    if ((driver == "offscreen" || driver == "dummy" || driver == "evdev") && !(requested && *requested) &&
        !(options.hidden && driver == "offscreen")) {
        error = fmt::format("no display could be reached (check DISPLAY or WAYLAND_DISPLAY; SDL fell back to "
                            "its '{}' video driver; set SDL_VIDEODRIVER={} to draw without a display)",
                            driver, driver);
        return nullptr;
    }
    // SDL applies these attributes when the window and context are created, so they must be set
    // before SDL_CreateWindow.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    flags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    window->m_window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        options.width, options.height, flags);
    if (!window->m_window) {
        error = fmt::format("SDL could not open a {}x{} window: {}", options.width, options.height, SDL_GetError());
        return nullptr;
    }
    window->m_context = SDL_GL_CreateContext(window->m_window);
    if (!window->m_context) {
        // The message is formatted before the return, because destroying the window makes further
        // SDL calls that could replace the error text.
        error = fmt::format("SDL could not create an OpenGL 3.3 core context: {}", SDL_GetError());
        return nullptr;
    }
    SDL_GL_MakeCurrent(window->m_window, window->m_context);
    window->m_glDescription =
        fmt::format("{} / {} / {}", GlString(GL_VENDOR), GlString(GL_RENDERER), GlString(GL_VERSION));
    // epoxy reads the version from the current context, so this has to follow SDL_GL_MakeCurrent.
    // It encodes 3.3 as 33.
    if (epoxy_gl_version() < 33) {
        error = fmt::format("the OpenGL context is too old (need 3.3 core): {}", window->m_glDescription);
        return nullptr;
    }
    // Adaptive vsync where offered, else plain vsync; a failure only costs tearing.
    if (options.vsync) {
        // An interval of -1 asks for adaptive vsync, and a non-zero result means it was refused.
        if (SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
    } else {
        SDL_GL_SetSwapInterval(0);
    }
    window->m_software = IsSoftwareRasteriser(GlString(GL_RENDERER));
    spdlog::info("OpenGL: {}", window->m_glDescription);
    return window;
}

bool GlWindow::IsSoftwareRasteriser(std::string_view glRenderer) {
    for (std::string_view name : {"llvmpipe", "softpipe", "swrast"})
        if (glRenderer.find(name) != std::string_view::npos) return true;
    return false;
}

GlWindow::~GlWindow() {
    // The context goes before its window and the video system last, the reverse of Open. Each
    // check skips a step that Open never reached.
    if (m_context) SDL_GL_DeleteContext(m_context);
    if (m_window) SDL_DestroyWindow(m_window);
    if (m_videoInit) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

unsigned GlWindow::WindowId() const { return SDL_GetWindowID(m_window); }

void GlWindow::DrawableSize(int& w, int& h) const { SDL_GL_GetDrawableSize(m_window, &w, &h); }

void GlWindow::WindowSize(int& w, int& h) const { SDL_GetWindowSize(m_window, &w, &h); }

void GlWindow::Swap() { SDL_GL_SwapWindow(m_window); }

void GlWindow::SetFullscreen(bool on) {
    // The flag changes only when SDL reports success, so IsFullscreen keeps the previous state
    // after a failed switch.
    if (SDL_SetWindowFullscreen(m_window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0)
        m_fullscreen = on;
    else
        spdlog::warn("Fullscreen switch failed: {}", SDL_GetError());
}

}  // namespace eng
