/*
 * Converts UTF-8 text into positioned glyph quads in three passes over reused buffers. Resolve
 * turns the text into code points with a font, glyph and advance; BreakLines groups them into
 * index ranges using those advances; Layout then measures, truncates, aligns and emits quads. The
 * order is fixed, since each pass reads what the one before it stored. Vertical coordinates grow
 * upwards, so later lines have smaller y values.
 */
#include "engine/ui/TextLayout.h"

#include "engine/core/Mathf.h"
#include "engine/ui/Font.h"
#include "engine/ui/FontEngine.h"
#include "engine/ui/Utf8.h"

namespace eng {

namespace {

// 0x3000 is the full-width ideographic space. It also falls in the first IsIdeographic range, but
// BreakLines treats it as a space as well.
bool IsSpace(char32_t c) { return c == U' ' || c == U'\t' || c == 0x3000; }

// Characters written without spaces between words: a line may break on either side of them.
// Hangul is not among them: Korean separates words with spaces and breaks there.
bool IsIdeographic(char32_t c) {
    // Hangul syllables (U+AC00 to U+D7A3) lie in the gap between the first two ranges.
    return (c >= 0x2E80 && c <= 0x9FFF) ||   // CJK radicals, kana, CJK unified ideographs
           (c >= 0xF900 && c <= 0xFAFF) ||   // CJK compatibility ideographs
           (c >= 0xFF00 && c <= 0xFFEF) ||   // full-width forms
           (c >= 0x20000 && c <= 0x2FFFF);   // supplementary ideographs
}

// Punctuation that must not start a line.
bool IsClosing(char32_t c) {
    // The full-width marks also count as ideographic, so without this list BreakLines could break
    // right before them.
    switch (c) {
        case U'，': case U'。': case U'、': case U'！': case U'？': case U'：': case U'；': case U'）': case U'」':
        case U'』': case U'》': case U'〉': case U'】': case U',': case U'.': case U'!': case U'?': case U')':
        case U':': case U';':
            return true;
        default: return false;
    }
}

// Punctuation that must not end a line.
bool IsOpening(char32_t c) {
    switch (c) {
        case U'（': case U'「': case U'『': case U'《': case U'〈': case U'【': case U'(': return true;
        default: return false;
    }
}

}  // namespace

// Stores one Char per code point, including line breaks and missing characters, so that indices in
// Line and FontOf match code point positions.
void TextLayout::Resolve(FontEngine& fonts, std::string_view text, const TextSettings& settings) {
    m_chars.clear();
    m_missing = 0;
    GlyphAtlas& atlas = fonts.Atlas();
    for (std::size_t i = 0; i < text.size();) {
        const char32_t c = utf8::Next(text, i);
        Char ch{c, nullptr, 0, 0.f};
        if (c != U'\n') {
            if (settings.font) {
                // Glyph index 0 means the font lacks the character, which leaves ch.font null and
                // lets the fallbacks be tried in order.
                ch.glyph = settings.font->GlyphIndex(c);
                if (ch.glyph) ch.font = settings.font;
            }
            for (const Font* f : fonts.Fallbacks()) {
                if (ch.font) break;
                if (f == settings.font) continue;
                if (const std::uint32_t g = f->GlyphIndex(c)) {
                    ch.font = f;
                    ch.glyph = g;
                }
            }
            if (ch.font)
                ch.advance = atlas.Get(*ch.font, ch.glyph, settings.fontSize).advance;
            else if (c != U'\r')
                ++m_missing;
        }
        m_chars.push_back(ch);
    }
}

// Fills each line greedily and remembers the latest place where it may break. With advances of 10
// and a width of 35, "ab cd" overflows at 'c' (30 + 10), goes back to index 3 and yields "ab" and
// "cd".
void TextLayout::BreakLines(const TextSettings& settings, float maxWidth) {
    m_lines.clear();
    const auto n = static_cast<std::uint32_t>(m_chars.size());
    if (n == 0) return;
    std::uint32_t start = 0;
    for (;;) {
        float x = 0.f;
        std::uint32_t breakAt = start;  // == start: no break opportunity on this line yet
        std::uint32_t end = n, next = n;
        bool last = true, wrapped = false;
        for (std::uint32_t k = start; k < n; ++k) {
            const char32_t c = m_chars[k].code;
            if (c == U'\n') {
                end = k;
                next = k + 1;
                last = false;
                break;
            }
            // A line may break before an ideograph.
            if (k > start && IsIdeographic(c) && !IsClosing(c) && !IsOpening(m_chars[k - 1].code)) breakAt = k;
            // Requiring k > start puts at least one character on each line, so the loop advances
            // even when a single glyph is wider than the rectangle. Spaces never trigger a wrap.
            // With no break opportunity the word is cut at k: "abcdef" at 10 each in 35 splits
            // after 'c'.
            if (settings.wrap && k > start && !IsSpace(c) && x + m_chars[k].advance > maxWidth) {
                end = next = breakAt > start ? breakAt : k;
                last = false;
                wrapped = true;
                break;
            }
            x += m_chars[k].advance;
            // The break falls after the space, so the space stays at the end of the earlier line.
            if (IsSpace(c)) breakAt = k + 1;
        }
        Line line{start, end, 0.f};
        std::uint32_t trimmed = end;
        while (trimmed > start && IsSpace(m_chars[trimmed - 1].code)) --trimmed;
        // Only the width leaves out trailing spaces; endChar still includes them. Right-aligned or
        // centred text is therefore placed by its visible part.
        for (std::uint32_t j = start; j < trimmed; ++j) line.width += m_chars[j].advance;
        m_lines.push_back(line);
        if (last) return;
        // A wrapped line's successor starts after the spaces it broke at.
        if (wrapped)
            while (next < n && IsSpace(m_chars[next].code)) ++next;
        if (wrapped && next == n) return;
        start = next;
        if (start == n) {
            m_lines.push_back({n, n, 0.f});  // text ending in a line break
            return;
        }
    }
}

void TextLayout::Layout(FontEngine& fonts, std::string_view text, const TextSettings& settings, const Rect& bounds) {
    m_glyphs.clear();
    m_width = m_height = 0.f;
    m_visibleLines = 0;
    Resolve(fonts, text, settings);
    BreakLines(settings, bounds.width);
    // One font sets the line height and ascender for every line, even where fallback fonts supply
    // the glyphs. With no font at all, the lines exist but the size stays zero and nothing is
    // drawn.
    const Font* primary = settings.font ? settings.font : fonts.DefaultFont();
    if (!primary) return;
    const Font::Metrics metrics = primary->MetricsAt(settings.fontSize);
    const float lineHeight = metrics.lineHeight * settings.lineSpacing;
    for (const Line& l : m_lines) m_width = math::Max(m_width, l.width);
    m_height = lineHeight * static_cast<float>(m_lines.size());

    int visible = static_cast<int>(m_lines.size());
    // The half unit absorbs rounding in the rectangle's height: with lines of 20, a height of 39.6
    // still shows two lines, while 50 also shows two because a third would not fit.
    if (settings.truncate && lineHeight > 0.f)
        visible = math::Min(visible, static_cast<int>((bounds.height + 0.5f) / lineHeight));
    m_visibleLines = visible;
    const float shownHeight = lineHeight * static_cast<float>(visible);
    // The unused height is shared out by the alignment fraction: a height of 100 showing 40 at
    // fraction 0.5 starts 30 below the top edge. Text that overflows gives a negative remainder
    // and sticks out in the same proportion.
    const float top = bounds.YMax() - (bounds.height - shownHeight) * AnchorFractionFromTop(settings.alignment);
    GlyphAtlas& atlas = fonts.Atlas();
    for (int li = 0; li < visible; ++li) {
        const Line& line = m_lines[static_cast<std::size_t>(li)];
        const float baseline = top - metrics.ascender - lineHeight * static_cast<float>(li);
        float pen = bounds.XMin() + (bounds.width - line.width) * AnchorFractionX(settings.alignment);
        for (std::uint32_t j = line.firstChar; j < line.endChar; ++j) {
            const Char& ch = m_chars[j];
            // Missing characters have an advance of 0, so skipping them leaves the pen where the
            // measured width expects it.
            if (!ch.font) continue;
            const GlyphInfo& g = atlas.Get(*ch.font, ch.glyph, settings.fontSize);
            // Glyphs without pixels get no quad but still move the pen. bearingY is the distance
            // from baseline to glyph top, so a baseline of 100, bearing 12 and height 15 put the
            // quad's bottom at 97.
            if (g.width > 0 && g.height > 0)
                m_glyphs.push_back({{pen + g.bearingX, baseline + g.bearingY - static_cast<float>(g.height),
                                     static_cast<float>(g.width), static_cast<float>(g.height)},
                                    g.uv});
            pen += ch.advance;
        }
    }
}

}  // namespace eng
