/*
 * Stores an image as one packed array of four bytes per pixel, row after row. Sizes below 1 are
 * raised to 1. Reads outside the image clamp to its edge, while writes there are dropped.
 */
#include "engine/core/Texture2D.h"

#include <algorithm>

namespace eng {

Texture2D::Texture2D(int w, int h, Color fill, std::string name) : Texture(std::move(name), std::max(1, w), std::max(1, h)) {
    Reinitialize(Width(), Height(), fill);
}

Texture2D::Texture2D(int w, int h, std::vector<uint8_t> rgba, std::string name)
    : Texture(std::move(name), std::max(1, w), std::max(1, h)) {
    // Tests the sizes as passed, not as raised: 0 by 4 with an empty buffer would match on byte
    // count, yet the texture is 1 by 4 and needs 16 bytes.
    if (w >= 1 && h >= 1 && rgba.size() == static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4u) {
        m_pixels = std::move(rgba);
    } else {
        m_valid = false;
        Reinitialize(Width(), Height(), Color::White());
    }
}

void Texture2D::Reinitialize(int w, int h, Color fill) {
    // SetSize also raises the version, so a reinitialized texture needs no Apply.
    SetSize(std::max(1, w), std::max(1, h));
    const auto bytes = fill.ToBytes();
    m_pixels.resize(static_cast<std::size_t>(Width()) * static_cast<std::size_t>(Height()) * 4u);
    for (std::size_t i = 0; i < m_pixels.size(); i += 4) std::copy(bytes.begin(), bytes.end(), m_pixels.begin() + i);
}

Color Texture2D::GetPixel(int x, int y) const {
    x = std::clamp(x, 0, Width() - 1);
    y = std::clamp(y, 0, Height() - 1);
    // Byte offset of the pixel: at width 4, pixel (1, 2) starts at (2 * 4 + 1) * 4 = 36.
    const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(Width()) + x) * 4u;
    return Color::FromBytes(m_pixels[i], m_pixels[i + 1], m_pixels[i + 2], m_pixels[i + 3]);
}

void Texture2D::SetPixel(int x, int y, Color c) {
    if (x < 0 || y < 0 || x >= Width() || y >= Height()) return;
    const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(Width()) + x) * 4u;
    const auto bytes = c.ToBytes();
    std::copy(bytes.begin(), bytes.end(), m_pixels.begin() + static_cast<std::ptrdiff_t>(i));
}

}  // namespace eng
