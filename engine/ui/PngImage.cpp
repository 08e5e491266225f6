/*
 * Converts between encoded image bytes and textures whose rows are stored bottom-up, using stb for
 * the formats themselves. Decode reverses the rows while copying them into the texture's buffer;
 * Encode needs no such copy, since it has stb read the stored rows backwards.
 */
#include "engine/ui/PngImage.h"

#include <cstring>

// The implementations stay private to this file, so another library that compiles stb too
// cannot collide with them.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wshadow"
#pragma GCC diagnostic ignored "-Wshadow=local"
#pragma GCC diagnostic ignored "-Wdouble-promotion"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#pragma GCC diagnostic ignored "-Wunused-but-set-variable"
#endif
#include <stb/stb_image.h>
#include <stb/stb_image_write.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace eng {

std::unique_ptr<Texture2D> PngImage::Decode(std::string name, std::string_view bytes, std::string& error) {
    if (bytes.empty()) {
        error = "empty image file";
        return nullptr;
    }
    int w = 0, h = 0, channels = 0;
    // The last argument makes stb deliver four channels whatever the file holds, so a row is w * 4
    // bytes; `channels` receives the file's own count and is not used.
    stbi_uc* pixels = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()), static_cast<int>(bytes.size()),
                                            &w, &h, &channels, 4);
    if (!pixels) {
        error = std::string("cannot decode image: ") + stbi_failure_reason();
        return nullptr;
    }
    const std::size_t row = static_cast<std::size_t>(w) * 4;
    std::vector<std::uint8_t> rgba(row * static_cast<std::size_t>(h));
    // With h = 3, stored row 0 comes from decoded row 2, the bottom of the picture.
    for (int y = 0; y < h; ++y)
        std::memcpy(rgba.data() + static_cast<std::size_t>(y) * row, pixels + static_cast<std::size_t>(h - 1 - y) * row, row);
    // The pixel buffer comes from stb and must go back to it; rgba holds the copy by now.
    stbi_image_free(pixels);
    return std::make_unique<Texture2D>(w, h, std::move(rgba), std::move(name));
}

std::string PngImage::Encode(const Texture2D& texture) {
    std::string out;
    // A texture without pixels gives an empty string; with h = 0 the last-row offset below would
    // wrap round.
    if (texture.Width() <= 0 || texture.Height() <= 0) return out;
    const int w = texture.Width(), h = texture.Height();
    const std::size_t row = static_cast<std::size_t>(w) * 4;
    // PNG rows run top-down: write from the last stored row with a negative stride.
    const unsigned char* last = texture.Pixels().data() + static_cast<std::size_t>(h - 1) * row;
    // stb takes a plain function pointer, so the lambda captures nothing and reaches `out` through
    // the context argument.
    stbi_write_png_to_func(
        [](void* context, void* data, int size) { static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<std::size_t>(size)); },
        &out, w, h, 4, last, -static_cast<int>(row));
    return out;
}

}  // namespace eng
