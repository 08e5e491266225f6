/*
 * Runs an engine inside a real window. Open creates the window, then the renderer, gives the
 * renderer to the engine's render system and keeps a bare pointer to it. Run then repeats wait,
 * events, engine step and present until a quit or a limit, and Close takes the renderer out before
 * the window goes. SyncScreenSize keeps the engine's screen size and the input mapping in
 * agreement, after Open and on each size change. Run needs a successful Open; without one it
 * returns an error at once.
 */
#include "engine/app/WindowedDriver.h"

#include <algorithm>
#include <thread>

#include <SDL.h>
#include <spdlog/spdlog.h>

#include "engine/app/Engine.h"
#include "engine/app/FrameLimiter.h"
#include "engine/app/SdlInput.h"
#include "engine/core/RenderRegistry.h"
#include "engine/core/Screen.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/GlWindow.h"
#include "engine/render/RenderSystem.h"

namespace eng {

namespace {

constexpr int kFallbackFps = 60;

// Refresh rate of the display the window is on; the fallback when SDL does not know it.
int DisplayFps(SDL_Window* window) {
    SDL_DisplayMode mode{};
    const int display = SDL_GetWindowDisplayIndex(window);
    // SDL reports a refresh rate of 0 when it is unspecified, so that counts as unknown just like
    // a failed call.
    if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0 || mode.refresh_rate <= 0) return kFallbackFps;
    return mode.refresh_rate;
}

}  // namespace

WindowedDriver::WindowedDriver() = default;
WindowedDriver::~WindowedDriver() { Close(); }

const std::string& WindowedDriver::GlDescription() const {
    // The reference returned must outlive the call, so the closed case refers to a static string.
    static const std::string none;
    return m_window ? m_window->GlDescription() : none;
}

bool WindowedDriver::Open(Engine& engine, const Options& options, std::string& error) {
    Close();
    m_options = options;
    GlWindow::Options wo;
    wo.width = std::max(1, options.width);
    wo.height = std::max(1, options.height);
    // A swap that waits for the display would hold back runs meant to go unpaced: screenshots and
    // fps 0.
    wo.vsync = options.vsync && options.screenshot.empty() && options.fps != 0;
    wo.hidden = options.hidden;
    m_window = GlWindow::Open(wo, error);
    if (!m_window) return false;
    GlRenderer::Options ro;
    ro.msaaSamples = options.msaaSamples >= 0 ? options.msaaSamples : m_window->DefaultMsaaSamples();
    auto renderer = GlRenderer::Create(ro, error);
    if (!renderer) {
        // The GL strings are copied into the error before the reset below destroys the window that
        // holds them.
        error += " (OpenGL: " + m_window->GlDescription() + ")";
        m_window.reset();
        return false;
    }
    RenderSystem* system = engine.GetWorld().GetSystem<RenderSystem>();
    if (!system) {
        error = "the engine has no render system";
        m_window.reset();
        return false;
    }
    // The bare pointer is taken before the move empties `renderer`; it stays good until Close
    // replaces the renderer.
    m_renderer = renderer.get();
    system->SetRenderer(std::move(renderer));
    m_engine = &engine;
    m_input = std::make_unique<SdlInput>(engine.Input());
    // On a 144 Hz display, fps -1 gives a cap of 144 and fps 30 gives 30; a screenshot run gets 0,
    // no cap.
    m_frameCap = !options.screenshot.empty() ? 0 : options.fps < 0 ? DisplayFps(m_window->Handle()) : options.fps;
    // Must come last, since it uses the window, the engine and the input object set above.
    SyncScreenSize();
    return true;
}

void WindowedDriver::Close() {
    // GL objects go while their context still exists.
    if (m_engine)
        if (RenderSystem* system = m_engine->GetWorld().GetSystem<RenderSystem>()) system->SetRenderer(nullptr);
    m_renderer = nullptr;
    m_input.reset();
    m_window.reset();
    m_engine = nullptr;
}

void WindowedDriver::SyncScreenSize() {
    int ww = 0, wh = 0, dw = 0, dh = 0;
    m_window->WindowSize(ww, wh);
    m_window->DrawableSize(dw, dh);
    RenderRegistry& registry = RenderRegistry::Of(m_engine->GetWorld());
    // A screenshot is exactly the size asked for, whatever the display's pixel density.
    if (!m_options.screenshot.empty())
        registry.SetScreenSize(m_options.width, m_options.height);
    else
        registry.SetScreenSize(dw, dh);
    // The mapping takes the registry's size, not the drawable's, so pointer positions also fit the
    // forced size of a screenshot run.
    m_input->SetMapping(ww, wh, registry.ScreenWidth(), registry.ScreenHeight());
}

WindowedDriver::Result WindowedDriver::Run() {
    Result result;
    if (!m_engine || !m_window) {
        result.error = "the window is not open";
        return result;
    }
    const bool screenshot = !m_options.screenshot.empty();
    // The engine's clock may already have advanced, so the time limit and the result count from
    // this point.
    const double startTime = m_engine->GetWorld().Clock().time;
    FrameLimiter limiter(m_frameCap);
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    uint64_t last = SDL_GetPerformanceCounter();
    while (!m_engine->QuitRequested()) {
        // Wait before reading input, so the frame shows the freshest events.
        std::this_thread::sleep_for(limiter.Wait(FrameLimiter::Clock::now()));
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            if (e.type == SDL_QUIT) {
                m_engine->RequestQuit();
            } else if (e.type == SDL_WINDOWEVENT) {
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) SyncScreenSize();
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) m_input->ReleaseAll();
            } else if (e.type == SDL_KEYDOWN && e.key.keysym.scancode == SDL_SCANCODE_F11 && !e.key.repeat) {
                // Only the wanted state changes here; the window follows after the event loop,
                // together with changes made elsewhere through Screen. Ignoring repeats makes a
                // held key toggle once.
                Screen::SetFullscreen(!m_window->IsFullscreen());
            } else {
                m_input->Handle(e);
            }
        }
        // A quit found among these events, or requested earlier, ends the run without stepping
        // another frame.
        if (m_engine->QuitRequested()) break;
        if (Screen::Fullscreen() != m_window->IsFullscreen() && m_options.screenshot.empty())
            m_window->SetFullscreen(Screen::Fullscreen());

        const uint64_t now = SDL_GetPerformanceCounter();
        const float real = static_cast<float>(static_cast<double>(now - last) / frequency);
        last = now;
        // With the default limit of 0.1, a two-second stall steps the engine by 0.1 s.
        const float dt = screenshot ? m_options.fixedFrameTime : std::clamp(real, 0.f, m_options.maxFrameTime);
        m_engine->Step(dt);
        ++result.frames;

        // The frame has been stepped but not presented: a screenshot run leaves before Present and
        // Swap.
        if (screenshot && result.frames >= m_options.screenshotFrame) {
            result.screenshotWritten = m_renderer->SaveScreenshot(m_options.screenshot, result.error);
            break;
        }
        int dw = 0, dh = 0;
        m_window->DrawableSize(dw, dh);
        m_renderer->Present(dw, dh);
        m_window->Swap();

        if (m_options.maxFrames > 0 && result.frames >= m_options.maxFrames) break;
        if (m_options.maxSeconds > 0 && m_engine->GetWorld().Clock().time - startTime >= m_options.maxSeconds) break;
    }
    result.gameSeconds = m_engine->GetWorld().Clock().time - startTime;
    return result;
}

}  // namespace eng
