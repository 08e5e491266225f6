#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Rect.h"
#include "engine/ui/RectAlignment.h"

namespace eng {

class Font;
class FontEngine;

/// How to set a text. [Units: font size in pixels = canvas units at scale 1]
struct TextSettings {
    const Font* font = nullptr;  ///< first font tried; then the FontEngine fallbacks
    int fontSize = 14;
    float lineSpacing = 1.f;     ///< line height multiplier
    RectAlignment alignment = RectAlignment::UpperLeft;
    bool wrap = true;            ///< break lines at the rectangle's width
    bool truncate = false;       ///< drop lines that end below the rectangle
};

/// Lays UTF-8 text out in a rectangle, headless: picks a font per character from the chain,
/// breaks lines at spaces (Latin, Hangul) and between CJK ideographs and kana (not before
/// closing punctuation), and inside a word only when the word alone is too wide; "\n" always
/// breaks.
/// Trailing spaces do not count towards a line's width. Lines are aligned inside the
/// rectangle; each glyph becomes one quad in the rectangle's space.
class TextLayout {
public:
    struct PlacedGlyph {
        Rect quad;  ///< local rectangle space
        Rect uv;    ///< glyph atlas coordinates
    };
    struct Line {
        std::uint32_t firstChar = 0, endChar = 0;  ///< code point range
        float width = 0;
    };

    /// Lays out `text` inside `bounds` with the glyphs and fallbacks of `fonts`; results stay
    /// until the next call. Buffers keep their capacity, so laying out a text no longer than
    /// before does not allocate.
    void Layout(FontEngine& fonts, std::string_view text, const TextSettings& settings, const Rect& bounds);

    const std::vector<PlacedGlyph>& Glyphs() const { return m_glyphs; }
    const std::vector<Line>& Lines() const { return m_lines; }
    /// Lines laid out (before truncation) and shown.
    int LineCount() const { return static_cast<int>(m_lines.size()); }
    int VisibleLineCount() const { return m_visibleLines; }
    /// [Units: canvas units] Widest line × height of all lines.
    float Width() const { return m_width; }
    float Height() const { return m_height; }
    /// Code points no font in the chain could draw (drawn as nothing).
    int MissingCount() const { return m_missing; }
    /// The font that drew the code point at `index` (null for a missing one).
    const Font* FontOf(std::size_t index) const { return index < m_chars.size() ? m_chars[index].font : nullptr; }

private:
    struct Char {
        char32_t code;
        const Font* font;
        std::uint32_t glyph;
        float advance;
    };
    void Resolve(FontEngine& fonts, std::string_view text, const TextSettings& settings);
    void BreakLines(const TextSettings& settings, float maxWidth);

    std::vector<Char> m_chars;
    std::vector<Line> m_lines;
    std::vector<PlacedGlyph> m_glyphs;
    float m_width = 0, m_height = 0;
    int m_visibleLines = 0;
    int m_missing = 0;
};

}  // namespace eng
