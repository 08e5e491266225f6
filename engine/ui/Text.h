#pragma once
#include <string>
#include <string_view>

#include "engine/core/Ref.h"
#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextLayout.h"

namespace eng {

class FontEngine;

/// A UTF-8 label over its rectangle (see TextLayout for breaking and fallback fonts). Without a
/// font it uses its world's FontEngine default, loading the system fonts on first need. The layout is
/// redone only when the text, a setting, the rectangle's size or the glyph atlas changed.
class Text : public Graphic {
public:
    enum class HorizontalOverflow { Wrap, Overflow };
    enum class VerticalOverflow { Truncate, Overflow };

    static void Reflect(Reflector& r);

    const std::string& GetText() const { return m_text; }
    void SetText(std::string_view text);
    Font* GetFont() const { return m_font.Get(); }
    void SetFont(Font* font);
    int GetFontSize() const { return m_fontSize; }
    /// [Units: canvas units] [Limit: 1..4095]
    void SetFontSize(int size);
    RectAlignment GetAlignment() const { return m_alignment; }
    void SetAlignment(RectAlignment a);
    HorizontalOverflow GetHorizontalOverflow() const { return m_horizontal; }
    void SetHorizontalOverflow(HorizontalOverflow o);
    VerticalOverflow GetVerticalOverflow() const { return m_vertical; }
    void SetVerticalOverflow(VerticalOverflow o);
    float GetLineSpacing() const { return m_lineSpacing; }
    void SetLineSpacing(float s);

    /// The current layout (laid out now if stale).
    const TextLayout& GetLayout();

    void Populate(UiMeshBuilder& builder) override;
    /// Unwrapped width × the height of the lines at that width.
    Vector2 GetPreferredSize() const override;

private:
    void SetTextString(std::string text) { SetText(text); }
    Ref<Font> GetFontRef() const { return m_font; }
    void SetFontRef(Ref<Font> f) { SetFont(f.Get()); }
    /// Its world's font engine.
    FontEngine& Fonts() const;
    TextSettings Settings(FontEngine& fonts) const;
    void Changed();

    std::string m_text;
    Ref<Font> m_font;
    int m_fontSize = 14;
    RectAlignment m_alignment = RectAlignment::UpperLeft;
    HorizontalOverflow m_horizontal = HorizontalOverflow::Wrap;
    VerticalOverflow m_vertical = VerticalOverflow::Truncate;
    float m_lineSpacing = 1.f;

    TextLayout m_layout;
    bool m_layoutValid = false;
    Vector2 m_layoutSize{-1.f, -1.f};
    std::uint32_t m_layoutGeneration = 0;
};

}  // namespace eng
