#pragma once
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

namespace tools {

/// Writes `bytes` to `path` (creating its folder) through a temporary file and a rename, so an
/// interrupted build never leaves half a generated asset behind. False with `error` on failure.
inline bool WriteFileAtomically(const std::filesystem::path& path, const std::string& bytes, std::string& error) {
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    if (ec) {
        error = "cannot create " + path.parent_path().string() + ": " + ec.message();
        return false;
    }
    const std::filesystem::path temp = path.string() + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out) {
            error = "cannot write " + temp.string();
            return false;
        }
    }
    std::filesystem::rename(temp, path, ec);
    if (ec) {
        error = "cannot rename to " + path.string() + ": " + ec.message();
        return false;
    }
    return true;
}

}  // namespace tools
