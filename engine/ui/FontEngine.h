#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/GlyphAtlas.h"

struct FT_LibraryRec_;

namespace eng {

class Font;

/// FreeType for the process: the library handle, the glyph atlas every text draws from, and
/// the fallback chain consulted for characters a text's own font lacks (Latin, then CJK and
/// Hangul, then icons, with the system fonts).
class FontEngine {
public:
    static FontEngine& Instance();
    ~FontEngine();

    FT_LibraryRec_* Library() const { return m_library; }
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
    FontEngine();
    FT_LibraryRec_* m_library = nullptr;
    std::unique_ptr<GlyphAtlas> m_atlas;
    std::vector<Font*> m_fallbacks;
    std::vector<std::unique_ptr<Font>> m_systemFonts;
    std::vector<std::string> m_missing;
    bool m_systemLoaded = false;
};

}  // namespace eng
