#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Asset.h"

struct FT_FaceRec_;
struct FT_LibraryRec_;

namespace eng {

/// A TrueType / OpenType face (FreeType), from a content file ("Fonts/MainFont.ttf") or a system
/// font. Texts draw with their font first, then the FontEngine's fallback chain, glyph by glyph.
class Font : public Asset {
public:
    /// Null with `error` set when FreeType cannot read the bytes.
    static std::unique_ptr<Font> FromBytes(std::string name, std::string bytes, std::string& error);
    static std::unique_ptr<Font> FromFile(const std::string& path, std::string& error);
    ~Font() override;

    /// Process-unique, small: part of glyph cache keys.
    std::uint32_t FontId() const { return m_id; }
    /// The face's glyph for a code point; 0 when it has none.
    std::uint32_t GlyphIndex(char32_t codePoint) const;
    bool HasGlyph(char32_t codePoint) const { return GlyphIndex(codePoint) != 0; }

    /// [Units: pixels at `pixelSize`] Vertical metrics.
    struct Metrics {
        float ascender = 0, descender = 0, lineHeight = 0;
    };
    Metrics MetricsAt(int pixelSize) const;

    FT_FaceRec_* Face() const { return m_face; }

private:
    Font(std::string name, std::string bytes);
    std::string m_bytes;  // FreeType reads the face from this memory
    // Each font has its own FreeType library: fonts are assets that may outlive every world.
    FT_LibraryRec_* m_library = nullptr;
    FT_FaceRec_* m_face = nullptr;
    std::uint32_t m_id;
};

}  // namespace eng
