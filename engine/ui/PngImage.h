#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Texture2D.h"

namespace eng {

/// PNG (and the other formats stb_image reads) to a Texture2D, rows flipped bottom-up. The UI
/// decodes its sprite sheets itself so it stays free of the windowed renderer.
struct PngImage {
    /// Null with `error` set (why stb could not decode it) when the bytes are not an image.
    static std::unique_ptr<Texture2D> Decode(std::string name, std::string_view bytes, std::string& error);
    /// PNG bytes of a texture (for tools and tests).
    static std::string Encode(const Texture2D& texture);
};

}  // namespace eng
