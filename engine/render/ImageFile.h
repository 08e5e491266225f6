#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class Texture2D;

/// PNG (and other stb-readable) images to and from memory and disk.
class ImageFile {
public:
    /// Decodes an encoded image into a Texture2D (RGBA, rows bottom-up); null with `error`.
    static std::unique_ptr<Texture2D> Decode(std::string_view bytes, const std::string& name, std::string& error);
    /// Writes RGBA8 pixels, rows top-down, as a PNG file; false with `error` (the path and why).
    [[nodiscard]] static bool WritePng(const std::filesystem::path& path, int width, int height, const std::vector<uint8_t>& rgbaTopDown,
                         std::string& error);
    /// Reads a PNG (for tests and tools): RGBA8 rows top-down.
    [[nodiscard]] static bool ReadPng(const std::filesystem::path& path, int& width, int& height, std::vector<uint8_t>& rgbaTopDown,
                        std::string& error);
};

}  // namespace eng
