// Any bytes as a --replay file: refused with the file, line and reason, or read into frames
// whose every value is in range (a replay never feeds the game a NaN or a stray key).
#include <unistd.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/ReplayFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    namespace fs = std::filesystem;
    static const fs::path file = (fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path()) /
                                 ("korvane-fuzz-replay-" + std::to_string(getpid()) + ".jsonl");
    std::ofstream(file, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data),
                                                                  static_cast<std::streamsize>(size));
    std::string error;
    const auto replay = korvane_app::ReplayFile::Read(file, error);
    std::error_code ignored;
    fs::remove(file, ignored);  // libFuzzer may leave without running exit handlers
    if (!replay) {
        if (error.find(file.string() + ":") != 0) __builtin_trap();  // a refusal names the file
        return 0;
    }
    for (const auto& frame : replay->frames) {
        if (!(frame.dt >= 0.f && frame.dt <= 10.f)) __builtin_trap();
        for (const auto& e : frame.events)
            if (!std::isfinite(e.value) || !std::isfinite(e.position.x) || !std::isfinite(e.position.y) ||
                e.key >= eng::Key::Count)
                __builtin_trap();
    }
    return 0;
}
