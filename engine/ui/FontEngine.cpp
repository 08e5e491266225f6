/*
 * Gives a world its glyph atlas and an ordered chain of fallback fonts.
 */
#include "engine/ui/FontEngine.h"

#include "engine/core/World.h"
#include "engine/ui/Font.h"

namespace eng {

FontEngine& FontEngine::Of(World& world) { return world.Context<FontEngine>(); }

FontEngine::FontEngine() : m_atlas(std::make_unique<GlyphAtlas>(1024)) {}

FontEngine::~FontEngine() = default;

std::vector<std::string> FontEngine::LoadSystemFonts() {
    if (m_systemLoaded) return m_missing;
    // Set before loading, so later calls return the first call's misses without trying the files
    // again.
    m_systemLoaded = true;
    for (const char* path : {kLatinFont, kCjkFont, kHangulFont, kIconFont}) {
        std::string error;
        auto font = Font::FromFile(path, error);
        if (!font) {
            m_missing.emplace_back(path);
            continue;
        }
        // The chain only borrows the pointer, taken before the move; m_systemFonts keeps the font
        // alive.
        m_fallbacks.push_back(font.get());
        m_systemFonts.push_back(std::move(font));
    }
    return m_missing;
}

}  // namespace eng
