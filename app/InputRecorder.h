#pragma once
// --record FILE: writes the run's header at once and then, at the end of every frame, the
// frame's length and the input injected before it began (see ReplayFile). Lines reach the file
// as they are made (flushed every second of frames and at the end), so a run that crashes
// still leaves the frames up to the crash for a replay.

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/ReplayFile.h"
#include "engine/core/WorldSystem.h"

namespace eng {
class Engine;
}

namespace korvane_app {

class InputRecorder final : public eng::WorldSystem {
public:
    /// Starts recording `engine`'s input to `file` under `header`; check Failed() after.
    InputRecorder(eng::Engine& engine, const std::filesystem::path& file, const ReplayFile& header);
    ~InputRecorder() override;
    InputRecorder(const InputRecorder&) = delete;
    InputRecorder& operator=(const InputRecorder&) = delete;

    int Order() const override { return 2000; }  // after the bot has had its say
    void EndFrame(eng::World& world) override;

    /// Stops recording and ends the file; false (with the reason in Error) when any of it could
    /// not be written. Call it before the engine goes.
    bool Finish();
    bool Failed() const { return !m_error.empty(); }
    const std::string& Error() const { return m_error; }

private:
    void WriteLine(const std::string& line);

    eng::Engine& m_engine;
    std::filesystem::path m_path;
    std::FILE* m_file = nullptr;
    std::string m_error;
    struct Pending {
        int frame;  // frames begun when it was injected: it is seen from the next frame on
        eng::InputEvent event;
    };
    std::vector<Pending> m_pending;
    int m_lines = 0;
    int m_screenWidth = 0, m_screenHeight = 0;
};

}  // namespace korvane_app
