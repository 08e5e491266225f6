// korvane_validate_content: checks the content's tables, config and scenes against each other.
//   korvane_validate_content --content DIR [--content DIR ...] [--sounds tools/soundgen/sounds.txt]
// Later --content folders add to the first (the build's generated scenes and models).
// Prints one line per violation; exit status 0 when clean, 1 with violations, 2 on a bad
// command line.
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "framework/log/Log.h"
#include "tools/validator/ContentValidator.h"

int main(int argc, char** argv) {
    std::vector<std::filesystem::path> contents;
    std::filesystem::path sounds;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if ((arg == "--content" || arg == "--sounds") && i + 1 < argc) {
            if (arg == "--content") contents.emplace_back(argv[++i]);
            else sounds = argv[++i];
        } else if (arg == "--help") {
            std::printf("usage: korvane_validate_content --content DIR [--content DIR ...] [--sounds SOUND_LIST]\n");
            return 0;
        } else {
            std::fprintf(stderr, "korvane_validate_content: unknown or incomplete argument '%s' (try --help)\n", argv[i]);
            return 2;
        }
    }
    if (contents.empty()) {
        std::fprintf(stderr, "korvane_validate_content: --content DIR is required\n");
        return 2;
    }
    for (const auto& content : contents)
        if (!std::filesystem::is_directory(content)) {
            std::fprintf(stderr, "korvane_validate_content: '%s' is not a folder\n", content.string().c_str());
            return 1;
        }
    // Refused rows are reported below with file and line; the rows' own warnings would repeat them.
    fw::Log::SetConsoleLevel(fw::LogLevel::Error);

    Korvane::ContentFiles files = Korvane::ContentFiles::FromDirectory(contents.front());
    for (std::size_t i = 1; i < contents.size(); ++i) files.AddDirectory(contents[i]);
    if (!sounds.empty()) {
        std::string error;
        if (!files.LoadSoundList(sounds, error)) {
            std::fprintf(stderr, "korvane_validate_content: %s\n", error.c_str());
            return 1;
        }
    }
    const auto violations = Korvane::ContentValidator::Validate(files);
    for (const auto& v : violations) std::printf("%s\n", v.ToString().c_str());
    if (!violations.empty()) {
        std::printf("%zu content violation(s)\n", violations.size());
        return 1;
    }
    std::printf("content is consistent\n");
    return 0;
}
