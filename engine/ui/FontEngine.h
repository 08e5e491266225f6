#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/GlyphAtlas.h"

namespace eng {

class Font;
class World;

/// The text state of one world: the glyph atlas every text draws from, and the fallback chain
/// consulted for characters a text's own font lacks (Latin, then CJK and Hangul, then icons,
/// with the system fonts). Texts, the UI system and the renderers reach it through their
/// world, so two worlds never share glyphs or fallbacks. Fonts own their FreeType handles and
/// may outlive it.
class FontEngine {
public:
    /// The world's font engine, made on first use and destroyed with the world.
    static FontEngine& Of(World& world);

    FontEngine();
    ~FontEngine();
    FontEngine(const FontEngine&) = delete;
    FontEngine& operator=(const FontEngine&) = delete;

    GlyphAtlas& Atlas() { return *m_atlas; }

    /// Fonts tried after a text's own font, in order.
    void SetFallbacks(std::vector<Font*> fonts) { m_fallbacks = std::move(fonts); }
    const std::vector<Font*>& Fallbacks() const { return m_fallbacks; }
    /// The font of texts without one: the first fallback, or null.
    Font* DefaultFont() const { return m_fallbacks.empty() ? nullptr : m_fallbacks.front(); }

    /// Loads the system fonts (once) and appends those found to the fallbacks, in this order:
    /// DejaVu Sans (Latin), Droid Sans Fallback (Chinese, Japanese), Nanum Gothic (Hangul: the
    /// Droid fallback has none), Font Awesome (icons, from U+F000). Returns the paths that could
    /// not be loaded.
    std::vector<std::string> LoadSystemFonts();

    static constexpr const char* kLatinFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    static constexpr const char* kCjkFont = "/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf";
    static constexpr const char* kHangulFont = "/usr/share/fonts/truetype/nanum/NanumGothic.ttf";
    static constexpr const char* kIconFont = "/usr/share/fonts/truetype/font-awesome/fontawesome-webfont.ttf";

private:
    std::unique_ptr<GlyphAtlas> m_atlas;
    std::vector<Font*> m_fallbacks;
    std::vector<std::unique_ptr<Font>> m_systemFonts;
    std::vector<std::string> m_missing;
    bool m_systemLoaded = false;
};

}  // namespace eng
