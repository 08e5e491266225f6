#pragma once
#include <cstdint>
#include <unordered_map>

#include "engine/core/Rect.h"
#include "engine/core/Texture2D.h"

namespace eng {

class Font;

/// One glyph at one pixel size. [Units: pixels]
struct GlyphInfo {
    float advance = 0;
    float bearingX = 0;  ///< left edge from the pen position
    float bearingY = 0;  ///< top edge above the baseline
    int width = 0, height = 0;
    Rect uv;             ///< in the atlas texture
};

/// Coverage bitmaps of every glyph drawn, packed in rows into one texture (white, the coverage
/// in alpha, so it draws like any other texture). When the
/// texture is full it is cleared and `Generation` advances: everything that holds glyph
/// coordinates lays out again.
class GlyphAtlas {
public:
    explicit GlyphAtlas(int size = 1024);

    /// The glyph, rasterised on first use. A glyph that cannot be loaded reads as empty.
    const GlyphInfo& Get(const Font& font, std::uint32_t glyphIndex, int pixelSize);

    Texture2D& Texture() { return m_texture; }
    std::uint32_t Generation() const { return m_generation; }
    std::size_t GlyphCount() const { return m_glyphs.size(); }

private:
    void Reset();
    bool Place(int w, int h, int& x, int& y);

    Texture2D m_texture;
    std::unordered_map<std::uint64_t, GlyphInfo> m_glyphs;
    int m_penX = 1, m_penY = 1, m_rowHeight = 0;
    std::uint32_t m_generation = 1;
};

}  // namespace eng
