#include "engine/ui/FontEngine.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include "engine/core/HandleTable.h"
#include "engine/ui/Font.h"

namespace eng {

FontEngine& FontEngine::Instance() {
    static FontEngine engine;
    return engine;
}

FontEngine::FontEngine() {
    // Fonts are objects: the handle table must outlive this singleton, so it is made first.
    HandleTable::Instance();
    FT_Init_FreeType(&m_library);
    m_atlas = std::make_unique<GlyphAtlas>(1024);
}

FontEngine::~FontEngine() {
    m_fallbacks.clear();
    m_systemFonts.clear();
    m_atlas.reset();
    if (m_library) FT_Done_FreeType(m_library);
}

std::vector<std::string> FontEngine::LoadSystemFonts() {
    if (m_systemLoaded) return m_missing;
    m_systemLoaded = true;
    for (const char* path : {kLatinFont, kCjkFont, kHangulFont, kIconFont}) {
        std::string error;
        auto font = Font::FromFile(path, error);
        if (!font) {
            m_missing.emplace_back(path);
            continue;
        }
        m_fallbacks.push_back(font.get());
        m_systemFonts.push_back(std::move(font));
    }
    return m_missing;
}

}  // namespace eng
