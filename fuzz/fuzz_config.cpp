// Any bytes as a config text: bad lines stop the read with a message; every value read back
// converts or yields its default.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include <spdlog/spdlog.h>

#include "framework/base/TextLines.h"
#include "framework/config/ConfigComponent.h"

namespace {
// Field 1 of a line, quotes trimmed: the key the line would define.
std::string_view KeyOf(std::string_view line) {
    const std::size_t first = line.find('\t');
    if (first == std::string_view::npos) return {};
    std::string_view key = line.substr(first + 1);
    key = key.substr(0, key.find('\t'));
    while (!key.empty() && key.front() == '"') key.remove_prefix(1);
    while (!key.empty() && key.back() == '"') key.remove_suffix(1);
    return key;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    spdlog::set_level(spdlog::level::off);
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    fw::ConfigComponent config;
    std::string error;
    config.ParseData(text, error, "Fuzz.txt");

    fw::TextLines lines(text);
    std::string_view line;
    while (lines.Next(line)) {
        const std::string_view key = KeyOf(line);
        (void)config.GetBool(key, true);
        (void)config.GetInt(key, 7);
        (void)config.GetFloat(key, 0.5f);
        (void)config.GetString(key, "default");
    }
    return 0;
}
