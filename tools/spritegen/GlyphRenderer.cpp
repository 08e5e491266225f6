/*
 * Draws a font glyph with FreeType and wraps it as a distance field of a requested size. Faces are
 * cached by file name and stay open until the renderer is destroyed. A glyph is rendered twice,
 * first to measure its ink and then at a corrected pixel size, before it is copied with a margin
 * into a coverage buffer. The face's size and glyph slot change on each call, so calls on one
 * renderer must not overlap.
 */
#include "tools/spritegen/GlyphRenderer.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cmath>
#include <cstdio>
#include <vector>

namespace korvane_spritegen {

namespace {
constexpr int kSupersample = 4;  // bitmap pixels per sprite pixel

std::string Hex(unsigned codePoint) {
    char text[16];
    std::snprintf(text, sizeof text, "U+%04X", codePoint);
    return text;
}
}  // namespace

struct GlyphRenderer::State {
    FT_Library library = nullptr;
    std::map<std::string, FT_Face> faces;
};

GlyphRenderer::GlyphRenderer() : m_state(std::make_unique<State>()) {
    // A failed start is kept as a null library, which Render() reports as an error.
    if (FT_Init_FreeType(&m_state->library) != 0) m_state->library = nullptr;
}

GlyphRenderer::~GlyphRenderer() {
    // Faces belong to the library and must be closed before it.
    for (auto& [file, face] : m_state->faces) FT_Done_Face(face);
    if (m_state->library) FT_Done_FreeType(m_state->library);
}

std::shared_ptr<const GlyphField> GlyphRenderer::Render(const std::string& fontFile, unsigned codePoint, Vec2 center,
                                                        float size, float detail, std::string& error) {
    if (!m_state->library) {
        error = "FreeType did not start";
        return nullptr;
    }
    FT_Face face = nullptr;
    if (auto it = m_state->faces.find(fontFile); it != m_state->faces.end()) {
        face = it->second;
    } else {
        if (FT_New_Face(m_state->library, fontFile.c_str(), 0, &face) != 0) {
            error = "cannot open font '" + fontFile + "'";
            return nullptr;
        }
        // Stored only after a successful open, so a file that failed is tried again on the next
        // call.
        m_state->faces[fontFile] = face;
    }
    const FT_UInt index = FT_Get_Char_Index(face, codePoint);
    // FreeType returns index 0 for a character the font does not map.
    if (index == 0) {
        error = "font '" + fontFile + "' has no glyph " + Hex(codePoint);
        return nullptr;
    }
    // Render once to measure the ink, then again at the size that fits the square.
    const float target = size * detail * kSupersample;
    int pixels = std::max(8, static_cast<int>(std::lround(target)));
    for (int pass = 0; pass < 2; ++pass) {
        FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixels));
        if (FT_Load_Glyph(face, index, FT_LOAD_RENDER | FT_LOAD_NO_HINTING) != 0) {
            error = "cannot render glyph " + Hex(codePoint) + " of '" + fontFile + "'";
            return nullptr;
        }
        const FT_Bitmap& bm = face->glyph->bitmap;
        const float ink = static_cast<float>(std::max(bm.width, bm.rows));
        if (ink <= 0.f) {
            error = "glyph " + Hex(codePoint) + " of '" + fontFile + "' has no ink";
            return nullptr;
        }
        // Ink size grows roughly in step with pixel size: for a target of 80, ink of 50 at 80
        // pixels asks for 80 * 80 / 50 = 128.
        if (pass == 0) pixels = std::max(8, static_cast<int>(std::lround(pixels * target / ink)));
    }
    const FT_Bitmap& bm = face->glyph->bitmap;
    const int w = static_cast<int>(bm.width), h = static_cast<int>(bm.rows);
    // Room around the ink for outlines, shadows and glows.
    const int pad = std::max(16, static_cast<int>(target * 0.25f));
    // The margin is on both sides and in bitmap pixels: a target of 80 gives 20, and one of 40
    // gives the minimum of 16.
    const int fw = w + 2 * pad, fh = h + 2 * pad;
    std::vector<unsigned char> coverage(static_cast<std::size_t>(fw) * fh, 0);
    // The bitmap belongs to the face and is overwritten by the next load, so it is copied here.
    // Rows are `pitch` bytes apart, which may differ from the width.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            coverage[static_cast<std::size_t>(y + pad) * fw + (x + pad)] = bm.buffer[y * bm.pitch + x];
    // Divides by the ink actually rendered, so its longer side measures exactly `size` even where
    // the second pass rounded.
    const float pixelSize = size / static_cast<float>(std::max(w, h));
    // The origin is the corner of the padded bitmap, so the margin is subtracted too; otherwise
    // the ink would sit off centre.
    const Vec2 origin = center - Vec2{float(w) * 0.5f + float(pad), float(h) * 0.5f + float(pad)} * pixelSize;
    return std::make_shared<GlyphField>(coverage, fw, fh, pixelSize, origin);
}

}  // namespace korvane_spritegen
