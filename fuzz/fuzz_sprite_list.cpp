// Any bytes as the sprite painter's list: refused with the file, place and reason, or parsed;
// small parsed sprites are painted too, since odd geometry only shows there.
#include <cstddef>
#include <cstdint>
#include <string>

#include "tools/spritegen/Canvas.h"
#include "tools/spritegen/GlyphRenderer.h"
#include "tools/spritegen/Painter.h"
#include "tools/spritegen/SpriteList.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    static korvane_spritegen::GlyphRenderer glyphs;  // faces stay open across inputs, as in one run
    const std::string text(reinterpret_cast<const char*>(data), size);
    korvane_spritegen::SpriteList list;
    std::string error;
    if (!korvane_spritegen::SpriteList::Parse("sprites.json", text, glyphs, list, error)) return 0;
    for (const auto& sprite : list.sprites) {
        if (sprite.width * sprite.height > 64 * 64) continue;  // the painter's cost grows with area
        korvane_spritegen::Canvas canvas(sprite.width, sprite.height);
        korvane_spritegen::Painter(canvas).Paint(sprite.shapes);
    }
    return 0;
}
