/*
 * Loads font files into FreeType faces and answers glyph and metric queries on them. FromFile
 * reads the whole file and hands it to FromBytes, which builds the Font with its own library and
 * face and reports failure through `error`.
 */
#include "engine/ui/Font.h"

#include <atomic>
#include <fstream>
#include <sstream>

#include <ft2build.h>
#include FT_FREETYPE_H


namespace eng {

namespace {
// Starts at 1 and is atomic, so fonts made on different threads still get distinct ids.
std::atomic<std::uint32_t> g_nextFontId{1};
}

Font::Font(std::string name, std::string bytes) : Asset(std::move(name)), m_bytes(std::move(bytes)), m_id(g_nextFontId++) {}

Font::~Font() {
    // The face belongs to the library, so it is released first. The bytes it reads are a member
    // and outlive this body.
    if (m_face) FT_Done_Face(m_face);
    if (m_library) FT_Done_FreeType(m_library);
}

std::unique_ptr<Font> Font::FromBytes(std::string name, std::string bytes, std::string& error) {
    std::unique_ptr<Font> font(new Font(std::move(name), std::move(bytes)));
    FT_Error status = FT_Init_FreeType(&font->m_library);
    FT_Face face = nullptr;
    if (status == 0)
        status = FT_New_Memory_Face(font->m_library, reinterpret_cast<const FT_Byte*>(font->m_bytes.data()),
                                    static_cast<FT_Long>(font->m_bytes.size()), 0, &face);
    if (status != 0 || !face) {
        error = font->GetName() + ": not a font FreeType can read (error " + std::to_string(status) + ")";
        return nullptr;
    }
    FT_Select_Charmap(face, FT_ENCODING_UNICODE);
    // Set only on success: after a failed load the destructor has at most the library to release.
    font->m_face = face;
    return font;
}

std::unique_ptr<Font> Font::FromFile(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot open";
        return nullptr;
    }
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return FromBytes(path, bytes.str(), error);
}

std::uint32_t Font::GlyphIndex(char32_t codePoint) const {
    return m_face ? FT_Get_Char_Index(m_face, static_cast<FT_ULong>(codePoint)) : 0u;
}

Font::Metrics Font::MetricsAt(int pixelSize) const {
    Metrics m;
    if (!m_face || pixelSize <= 0) return m;
    // This changes the active size of the shared face, so a glyph load must set its own size
    // first.
    FT_Set_Pixel_Sizes(m_face, 0, static_cast<FT_UInt>(pixelSize));
    const FT_Size_Metrics& sm = m_face->size->metrics;
    // FreeType gives these in 1/64 pixel: 960 means 15 pixels.
    m.ascender = static_cast<float>(sm.ascender) / 64.f;
    m.descender = static_cast<float>(sm.descender) / 64.f;
    m.lineHeight = static_cast<float>(sm.height) / 64.f;
    return m;
}

}  // namespace eng
