#pragma once
// A recorded run: what `--record FILE` writes and `--replay FILE` plays back. JSON Lines: the
// first line is the header, each further line one frame in order:
//   {"korvane_replay": 1, "version": "0.1.0", "seed": 7, "headless": true, "ads": "complete",
//    "settings": {"PlayerMoney": ["float", 85.0], ...}}
//   [0.016666668, [["s", 540, 960], ["a", "Horizontal", 0.5], ["p", 0, "began", 270.0, 480.0], ["k", 23, true], ["r"]]]
// A frame is its real length in seconds and the input injected before it began, in order:
// axis values, pointer changes (id, phase, x, y), keys (Key value, down) and resets, led by the
// screen size in pixels when it differs from the frame before (the first frame has it). The
// settings are the store as it was before the first frame, typed as stored. Numbers are
// written so that they read back bit for bit. A file cut short (the run crashed) replays the
// frames it has, with a warning about the unfinished last line.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/input/InputState.h"
#include "framework/setting/SettingStore.h"

namespace korvane_app {

struct ReplayFile {
    struct Frame {
        float dt = 0;
        int screenWidth = 0, screenHeight = 0;  ///< 0: as the frame before
        std::vector<eng::InputEvent> events;
    };

    uint64_t seed = 0;
    bool headless = true;
    std::string ads = "complete";
    std::string version;
    fw::SettingStore::Entries settings;
    std::vector<Frame> frames;
    /// Set by Read when the last line was cut off.
    bool truncated = false;

    std::string HeaderLine() const;
    static std::string FrameLine(const Frame& frame);

    /// Nothing, with "FILE:LINE: reason" in `error`, when the file cannot be read or a line is
    /// not what it should be.
    static std::optional<ReplayFile> Read(const std::filesystem::path& file, std::string& error);
};

}  // namespace korvane_app
