#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Texture.h"

namespace eng {

/// An RGBA8 image kept in memory (sRGB values, rows bottom-up: row 0 is the bottom edge, as
/// texture coordinates have v = 0 at the bottom). Edit pixels, then `Apply` so the renderer
/// uploads them again.
class Texture2D final : public Texture {
public:
    /// [Limit: w, h >= 1] every pixel starts as `fill`.
    Texture2D(int w, int h, Color fill = Color::White(), std::string name = "Texture2D");
    /// Takes w*h*4 bytes of RGBA, rows bottom-up; a buffer of another size is refused (the
    /// texture stays filled white) and `IsValid` is false.
    Texture2D(int w, int h, std::vector<uint8_t> rgba, std::string name = "Texture2D");

    bool IsValid() const { return m_valid; }
    Color GetPixel(int x, int y) const;
    /// Out-of-range coordinates are ignored.
    void SetPixel(int x, int y, Color c);
    void Apply() { Touch(); }
    /// w*h*4 bytes, RGBA, rows bottom-up.
    const std::vector<uint8_t>& Pixels() const { return m_pixels; }
    std::vector<uint8_t>& MutablePixels() { return m_pixels; }
    /// Resizes (pixels are reset to `fill`).
    void Reinitialize(int w, int h, Color fill = Color::White());

private:
    std::vector<uint8_t> m_pixels;
    bool m_valid = true;
};

}  // namespace eng
