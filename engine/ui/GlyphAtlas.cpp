/*
 * Rasterises glyphs with FreeType on demand and packs them into one texture. Get looks a glyph up
 * by font, size and index; on a miss it renders the bitmap, asks Place for a spot, copies the
 * coverage and stores the result. When Place finds no room, Reset empties everything and advances
 * the generation, so stored UVs are valid only for the generation they were read in.
 */
#include "engine/ui/GlyphAtlas.h"

#include <cstring>

#include <ft2build.h>
#include FT_FREETYPE_H

#include "engine/ui/Font.h"

namespace eng {

namespace {
// White even where transparent: Get writes only alpha and relies on the RGB already being there.
constexpr Color kEmpty{1.f, 1.f, 1.f, 0.f};
}

GlyphAtlas::GlyphAtlas(int size) : m_texture(size, size, kEmpty, "GlyphAtlas") { m_texture.wrap = TextureWrap::Clamp; }

void GlyphAtlas::Reset() {
    // Ends the life of every reference Get has returned.
    m_glyphs.clear();
    m_texture.Reinitialize(m_texture.Width(), m_texture.Height(), kEmpty);
    m_penX = m_penY = 1;
    m_rowHeight = 0;
    ++m_generation;
}

// Fills rows left to right with a one-pixel gap around glyphs, so neighbours do not bleed in. In a
// fresh atlas a 10×12 glyph lands at (1, 1), the pen moves to x = 12, and the next row starts at y
// = 14 if nothing taller joins. On false, x and y are untouched.
bool GlyphAtlas::Place(int w, int h, int& x, int& y) {
    const int size = m_texture.Width();
    if (w + 2 > size || h + 2 > size) return false;
    if (m_penX + w + 1 > size) {
        m_penX = 1;
        m_penY += m_rowHeight + 1;
        m_rowHeight = 0;
    }
    if (m_penY + h + 1 > m_texture.Height()) return false;
    x = m_penX;
    y = m_penY;
    m_penX += w + 1;
    m_rowHeight = std::max(m_rowHeight, h);
    return true;
}

const GlyphInfo& GlyphAtlas::Get(const Font& font, std::uint32_t glyphIndex, int pixelSize) {
    // Glyph index in the low 32 bits, pixel size in the next 12, font id from bit 44 up.
    const std::uint64_t key = (static_cast<std::uint64_t>(font.FontId()) << 44) |
                              (static_cast<std::uint64_t>(pixelSize & 0xFFF) << 32) | glyphIndex;
    if (auto it = m_glyphs.find(key); it != m_glyphs.end()) return it->second;

    GlyphInfo info;
    FT_Face face = font.Face();
    // The size is set on every miss because the face is shared by all sizes and by
    // Font::MetricsAt.
    if (face && pixelSize > 0 && FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize)) == 0 &&
        FT_Load_Glyph(face, glyphIndex, FT_LOAD_RENDER) == 0) {
        const FT_GlyphSlot slot = face->glyph;
        const FT_Bitmap& bitmap = slot->bitmap;
        info.advance = static_cast<float>(slot->advance.x) / 64.f;
        info.bearingX = static_cast<float>(slot->bitmap_left);
        info.bearingY = static_cast<float>(slot->bitmap_top);
        info.width = static_cast<int>(bitmap.width);
        info.height = static_cast<int>(bitmap.rows);
        if (info.width > 0 && info.height > 0) {
            int x = 0, y = 0;
            if (!Place(info.width, info.height, x, y)) {
                Reset();
                // Failing on an empty atlas means the glyph is too big for it; it keeps its
                // advance but has no quad.
                if (!Place(info.width, info.height, x, y)) info.width = info.height = 0;
            }
            if (info.width > 0) {
                // FreeType rows run top-down; the texture's run bottom-up.
                auto& pixels = m_texture.MutablePixels();
                const auto stride = static_cast<std::size_t>(m_texture.Width()) * 4;
                for (int row = 0; row < info.height; ++row) {
                    const unsigned char* src = bitmap.buffer + static_cast<std::ptrdiff_t>(row) * bitmap.pitch;
                    // With y = 1 and height 12, bitmap row 0 goes to texture row 12 and row 11 to
                    // row 1.
                    std::uint8_t* dst = pixels.data() + static_cast<std::size_t>(y + info.height - 1 - row) * stride +
                                        static_cast<std::size_t>(x) * 4;
                    for (int col = 0; col < info.width; ++col) dst[col * 4 + 3] = src[col];
                }
                m_texture.Apply();
                const float size = static_cast<float>(m_texture.Width());
                info.uv = {static_cast<float>(x) / size, static_cast<float>(y) / size, static_cast<float>(info.width) / size,
                           static_cast<float>(info.height) / size};
            }
        }
    }
    // Failed loads are stored too, so they are not retried until a reset. Later insertions leave
    // the reference valid.
    return m_glyphs.emplace(key, info).first->second;
}

}  // namespace eng
