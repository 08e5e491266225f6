/*
 * Converts between encoded images and plain RGBA8 arrays through stb. Decode flips the rows for
 * textures, while WritePng and ReadPng leave them top-down, so the two row orders must not be
 * mixed. Pixels loaded by stb are copied into a vector and stb's own buffer is freed at once.
 */
#include "engine/render/ImageFile.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

// The one translation unit that holds the stb image implementations.
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include "engine/core/Texture2D.h"

namespace eng {

std::unique_ptr<Texture2D> ImageFile::Decode(std::string_view bytes, const std::string& name, std::string& error) {
    int w = 0, h = 0, channels = 0;
    stbi_set_flip_vertically_on_load_thread(1);  // textures keep row 0 at the bottom
    unsigned char* data = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()),
                                                static_cast<int>(bytes.size()), &w, &h, &channels, 4);
    // The flip flag stays set for the thread until changed; left on, a later ReadPng on this
    // thread would return its rows upside down.
    stbi_set_flip_vertically_on_load_thread(0);
    if (!data) {
        error = std::string("not a readable PNG or JPEG image (") + stbi_failure_reason() + ")";
        return nullptr;
    }
    // Four channels were requested, so a 3x2 image is 24 bytes whatever the file stored. Widening
    // before multiplying keeps the product out of int range limits.
    std::vector<uint8_t> pixels(data, data + static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4u);
    stbi_image_free(data);
    return std::make_unique<Texture2D>(w, h, std::move(pixels), name);
}

bool ImageFile::WritePng(const std::filesystem::path& path, int width, int height, const std::vector<uint8_t>& rgba,
                         std::string& error) {
    // A larger buffer is accepted and its tail ignored; a shorter one would make stb read past the
    // end.
    if (width <= 0 || height <= 0 || rgba.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4u) {
        error = "cannot write '" + path.string() + "': no image to write";
        return false;
    }
    std::error_code ec;
    // The error code is not checked here, since a missing folder makes the write below fail and
    // report.
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
    if (!stbi_write_png(path.string().c_str(), width, height, 4, rgba.data(), width * 4)) {
        error = "cannot write '" + path.string() + "': " + std::strerror(errno);
        return false;
    }
    return true;
}

bool ImageFile::ReadPng(const std::filesystem::path& path, int& width, int& height, std::vector<uint8_t>& rgba,
                        std::string& error) {
    int channels = 0;
    unsigned char* data = stbi_load(path.string().c_str(), &width, &height, &channels, 4);
    if (!data) {
        error = "cannot read '" + path.string() + "': " + stbi_failure_reason();
        return false;
    }
    rgba.assign(data, data + static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4u);
    stbi_image_free(data);
    return true;
}

}  // namespace eng
