#pragma once
#include <map>
#include <memory>
#include <string>

#include "tools/spritegen/GlyphField.h"

namespace korvane_spritegen {

/// Renders font glyphs (FreeType) into distance fields: the glyph's ink is scaled to fit a
/// square of `size` sprite units, centred on `center`. Faces are opened once per font file.
class GlyphRenderer {
public:
    GlyphRenderer();
    ~GlyphRenderer();
    GlyphRenderer(const GlyphRenderer&) = delete;
    GlyphRenderer& operator=(const GlyphRenderer&) = delete;

    /// Null with `error` (font file, code point, reason) when the font or glyph is missing.
    /// `detail` is sprite units per sprite pixel at the place it is drawn (the shape's scale).
    std::shared_ptr<const GlyphField> Render(const std::string& fontFile, unsigned codePoint, Vec2 center, float size,
                                             float detail, std::string& error);

private:
    struct State;
    std::unique_ptr<State> m_state;
};

}  // namespace korvane_spritegen
