// Any bytes as the program's arguments (split at NUL): every command line gives options, or
// an exit code with text to print, and nothing is thrown out of the parser.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "app/CommandLine.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    std::vector<std::string> args{"korvane"};
    std::string current;
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0) {
            args.push_back(std::move(current));
            current.clear();
        } else {
            current.push_back(static_cast<char>(data[i]));
        }
    }
    if (size > 0) args.push_back(std::move(current));
    std::vector<const char*> argv;
    for (const std::string& a : args) argv.push_back(a.c_str());
    argv.push_back(nullptr);

    korvane_app::CommandLine line;
    const auto outcome = line.Parse(static_cast<int>(args.size()), argv.data());
    if (outcome.exitCode && *outcome.exitCode != 0 && !outcome.isError) __builtin_trap();  // an error says so
    return 0;
}
