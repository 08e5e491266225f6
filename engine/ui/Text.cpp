/*
 * Shows a string by caching a TextLayout and copying its glyph quads into the UI mesh. Setters
 * that really change something call Changed, which invalidates the cache; GetLayout rebuilds it on
 * the next request, and Populate draws from the result. The cache also depends on the glyph atlas
 * of the world's FontEngine, since the quads hold coordinates into that shared texture.
 */
#include "engine/ui/Text.h"

#include "engine/core/Mathf.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/FontEngine.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiMeshBuilder.h"

namespace eng {

void Text::Reflect(Reflector& r) {
    // These properties go through the setters, so a reflected write gets the same clamping and
    // invalidation as a call from code.
    r.Base<Graphic>()
        .Property("text", &Text::GetText, &Text::SetTextString)
        .Property("font", &Text::GetFontRef, &Text::SetFontRef)
        .Property("fontSize", &Text::GetFontSize, &Text::SetFontSize)
        .Property("lineSpacing", &Text::GetLineSpacing, &Text::SetLineSpacing);
    r.EnumField("alignment", &Text::m_alignment, {KORVANE_RECT_ALIGNMENT_NAMES})
        .EnumField("horizontalOverflow", &Text::m_horizontal,
                   {{"Wrap", HorizontalOverflow::Wrap}, {"Overflow", HorizontalOverflow::Overflow}})
        .EnumField("verticalOverflow", &Text::m_vertical,
                   {{"Truncate", VerticalOverflow::Truncate}, {"Overflow", VerticalOverflow::Overflow}});
}

// A setter for anything that affects glyph placement must end here, or GetLayout keeps returning
// the old quads.
void Text::Changed() {
    m_layoutValid = false;
    SetDirty();
}

void Text::SetText(std::string_view text) {
    if (text == m_text) return;
    m_text.assign(text);
    Changed();
}
void Text::SetFont(Font* font) {
    if (font == m_font.Get()) return;
    m_font = font;
    Changed();
}
void Text::SetFontSize(int size) {
    // Clamping comes before the comparison, so asking for 5000 when the size is already 4095
    // counts as no change.
    size = math::Clamp(size, 1, 4095);
    if (size == m_fontSize) return;
    m_fontSize = size;
    Changed();
}
void Text::SetAlignment(RectAlignment a) {
    if (a == m_alignment) return;
    m_alignment = a;
    Changed();
}
void Text::SetHorizontalOverflow(HorizontalOverflow o) {
    if (o == m_horizontal) return;
    m_horizontal = o;
    Changed();
}
void Text::SetVerticalOverflow(VerticalOverflow o) {
    if (o == m_vertical) return;
    m_vertical = o;
    Changed();
}
void Text::SetLineSpacing(float s) {
    if (s == m_lineSpacing) return;
    m_lineSpacing = s;
    Changed();
}

FontEngine& Text::Fonts() const { return FontEngine::Of(GetGameObject().GetWorld()); }

TextSettings Text::Settings(FontEngine& fonts) const {
    // Without its own font the text depends entirely on the fallbacks, so they must be loaded
    // before a layout looks up glyphs.
    if (!m_font && fonts.Fallbacks().empty()) fonts.LoadSystemFonts();
    TextSettings s;
    s.font = m_font.Get();
    s.fontSize = m_fontSize;
    s.lineSpacing = m_lineSpacing;
    s.alignment = m_alignment;
    s.wrap = m_horizontal == HorizontalOverflow::Wrap;
    s.truncate = m_vertical == VerticalOverflow::Truncate;
    return s;
}

const TextLayout& Text::GetLayout() {
    const Rect bounds = GetRectTransform().GetRect();
    FontEngine& fonts = Fonts();
    const std::uint32_t generation = fonts.Atlas().Generation();
    // The size is compared because wrapping, truncation and alignment depend on it, and the
    // generation because a refilled atlas makes the stored uv rectangles stale.
    if (!m_layoutValid || bounds.Size() != m_layoutSize || generation != m_layoutGeneration) {
        m_layout.Layout(fonts, m_text, Settings(fonts), bounds);
        // Laying out may have refilled the atlas: take its generation afterwards.
        m_layoutGeneration = fonts.Atlas().Generation();
        m_layoutSize = bounds.Size();
        m_layoutValid = true;
    }
    return m_layout;
}

// GetLayout runs first because it may add glyphs to the atlas that the quads are then drawn from.
void Text::Populate(UiMeshBuilder& builder) {
    const TextLayout& layout = GetLayout();
    const Texture* atlas = &Fonts().Atlas().Texture();
    const Color c = DrawColor();
    for (const TextLayout::PlacedGlyph& g : layout.Glyphs()) builder.AddRect(g.quad, g.uv, c, atlas);
}

Vector2 Text::GetPreferredSize() const {
    // Measures on a scratch layout: preferred sizes are asked for during layout, rarely.
    FontEngine& fonts = Fonts();
    // Wrapping must be off because the rectangle below has zero width, which would otherwise break
    // the text at nearly every character. Width and Height cover all lines, so truncation has no
    // say in the result. Empty text measures 0 by 0.
    TextSettings s = Settings(fonts);
    s.wrap = false;
    s.truncate = false;
    TextLayout scratch;
    scratch.Layout(fonts, m_text, s, Rect{0.f, 0.f, 0.f, 0.f});
    return {scratch.Width(), scratch.Height()};
}

}  // namespace eng
