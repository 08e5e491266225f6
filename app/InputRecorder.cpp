#include "app/InputRecorder.h"

#include <cerrno>
#include <cstring>

#include "engine/app/Engine.h"
#include "engine/core/RenderRegistry.h"

namespace korvane_app {

InputRecorder::InputRecorder(eng::Engine& engine, const std::filesystem::path& file, const ReplayFile& header)
    : m_engine(engine), m_path(file) {
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    m_file = std::fopen(file.c_str(), "wb");
    if (!m_file) {
        m_error = "cannot write the recording '" + file.string() + "': " + std::strerror(errno);
        return;
    }
    WriteLine(header.HeaderLine());
    engine.Input().SetObserver([this](const eng::InputEvent& e) {
        m_pending.push_back({m_engine.GetWorld().Clock().frameCount, e});
    });
}

// The engine may be half torn down by now: Finish, called before, let go of its input.
InputRecorder::~InputRecorder() {
    if (m_file) std::fclose(m_file);
}

void InputRecorder::WriteLine(const std::string& line) {
    if (!m_file || Failed()) return;
    if (std::fputs(line.c_str(), m_file) < 0 || std::fputc('\n', m_file) == EOF ||
        (++m_lines % 60 == 0 && std::fflush(m_file) != 0))
        m_error = "cannot write the recording '" + m_path.string() + "': " + std::strerror(errno);
}

void InputRecorder::EndFrame(eng::World& world) {
    // This frame saw what was injected before it began: everything from the frames before.
    const int frame = world.Clock().frameCount;
    ReplayFile::Frame line;
    line.dt = world.Clock().unscaledDeltaTime;
    std::size_t used = 0;
    while (used < m_pending.size() && m_pending[used].frame < frame) line.events.push_back(m_pending[used++].event);
    m_pending.erase(m_pending.begin(), m_pending.begin() + static_cast<std::ptrdiff_t>(used));
    // Taps land where the layout was: the screen size goes with the frames it held for.
    const eng::RenderRegistry& screen = eng::RenderRegistry::Of(world);
    if (screen.ScreenWidth() != m_screenWidth || screen.ScreenHeight() != m_screenHeight) {
        m_screenWidth = line.screenWidth = screen.ScreenWidth();
        m_screenHeight = line.screenHeight = screen.ScreenHeight();
    }
    WriteLine(ReplayFile::FrameLine(line));
}

bool InputRecorder::Finish() {
    m_engine.Input().SetObserver({});
    if (m_file) {
        if (std::fclose(m_file) != 0 && !Failed())
            m_error = "cannot write the recording '" + m_path.string() + "': " + std::strerror(errno);
        m_file = nullptr;
    }
    return !Failed();
}

}  // namespace korvane_app
