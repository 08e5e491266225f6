#pragma once
// A run's report errors without the lines of stage windows whose classes or templates are not in
// the build yet: the stage opens them by name, and the window manager reports each one it has to
// stand in for. Once every stage window is built this filters nothing and can go.

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

namespace korvane_test {

inline bool NamesStageWindow(const std::string& text) {
    static const char* const kWindows[] = {"UILaunch", "UIChapter", "UIDollar", "UIEnemyCount",
                                           "UIPreStart", "UIChoose",  "UIFailed", "UIBossEnd"};
    for (const char* window : kWindows)
        if (text.find(window) != std::string::npos) return true;
    return false;
}

inline nlohmann::ordered_json WithoutUnbuiltStageWindows(const nlohmann::ordered_json& errors) {
    nlohmann::ordered_json kept = nlohmann::ordered_json::array();
    for (const auto& error : errors) {
        const std::string text = error.is_string() ? error.get<std::string>() : error.dump();
        const bool standIn = text.find("the base class is used") != std::string::npos ||
                             text.find("could not be loaded") != std::string::npos ||
                             text.find("Load UI form failure") != std::string::npos;
        if (!(standIn && NamesStageWindow(text))) kept.push_back(error);
    }
    return kept;
}

/// Warning lines of `log` about a stage window template that is not in the content yet.
inline int UnbuiltStageWindowWarnings(const std::filesystem::path& log) {
    std::ifstream in(log);
    int count = 0;
    for (std::string line; std::getline(in, line);)
        if (line.find("[warning]") != std::string::npos && line.find("Load asset failure") != std::string::npos &&
            NamesStageWindow(line))
            ++count;
    return count;
}

}  // namespace korvane_test
