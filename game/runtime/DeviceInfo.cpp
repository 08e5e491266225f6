/*
 * Reads the model and machine id from Linux system files, once each, and asks the C library for
 * heap use on every call.
 */
#include "game/runtime/DeviceInfo.h"

#include <malloc.h>

#include <fstream>

#include <fmt/format.h>

namespace Korvane {

namespace {
// Empty when the file cannot be read or its first line is blank; the callers then use their
// fallback.
std::string ReadFirstLine(const char* path) {
    std::ifstream in(path);
    std::string line;
    if (!in || !std::getline(in, line)) return {};
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t')) line.pop_back();
    return line;
}
}  // namespace

const std::string& DeviceInfo::Model() {
    static const std::string model = [] {
        std::string name = ReadFirstLine("/sys/devices/virtual/dmi/id/product_name");
        return name.empty() ? std::string("Linux") : name;
    }();
    return model;
}

const std::string& DeviceInfo::UniqueId() {
    static const std::string id = [] {
        const std::string machine = ReadFirstLine("/etc/machine-id");
        if (machine.empty()) return std::string("unknown");
        // FNV-1a over a game-specific prefix: stable per machine, unlinkable to the raw id.
        uint64_t hash = 1469598103934665603ull;
        for (char c : "korvane-report:" + machine) {
            // Without the cast, a byte of 0x80 or more would be sign-extended where char is signed
            // and alter the upper bits too.
            hash ^= static_cast<unsigned char>(c);
            hash *= 1099511628211ull;
        }
        // Zero-padded to a fixed 16 digits: 255 would give "00000000000000ff".
        return fmt::format("{:016x}", hash);
    }();
    return id;
}

int64_t DeviceInfo::UsedHeapBytes() {
    const struct mallinfo2 info = mallinfo2();
    // Large blocks that malloc maps separately are counted only in `hblkhd`.
    return static_cast<int64_t>(info.uordblks + info.hblkhd);
}

}  // namespace Korvane
