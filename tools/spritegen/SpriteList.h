#pragma once
// The sprite list: a JSON file describing every sprite as a list of vector shapes.
//
//   {"font": "/usr/share/fonts/.../fontawesome-webfont.ttf",      default font of glyphs
//    "palette": {"gold": "#FFD34D", ...},                          colour names
//    "groups": {"coin": [shape, ...], ...},                        shape lists reused by "use"
//    "sprites": [{"atlas": "UIAtlas", "name": "Money.png", "size": [w, h],
//                 "border": [left, bottom, right, top],            9-slice insets (optional)
//                 "shapes": [shape, ...]}]}
//
// Coordinates are sprite pixels from the top-left corner, y down. A shape is an object with
// "type" and its geometry:
//   rect     "rect": [x, y, w, h], "radius"           circle   "center", "radius"
//   ellipse  "center", "radii": [rx, ry]              ring     "center", "radius", "width", "arc": [from, to]
//   polygon  "points": [[x, y], ...], "radius"        line     "points", "width" (round ends)
//   wave     "baseline", "waves": [[amplitude, wavelength, phase], ...] (filled below)
//   glyph    "code": "f155" (hex) or "char": "A", "center", "size", "font"
//   union    "shapes" (one outline around all)       group    "shapes" or "use": "name"
// and, for every type: "fill" (colour, or {"linear"|"radial": [colour | [at, colour], ...],
// "from"/"to" or "center"/"radius"}), "outline": {"width", "color"}, "shadow" (one or a list of
// {"offset", "blur", "spread", "color"}), "opacity", "mode": "over" | "cut", "offset", "scale",
// "rotate" (degrees clockwise), "repeat": {"count", "step": [dx, dy], "rotate"}.
// Colours are "#RRGGBB", "#RRGGBBAA" or palette names. Unknown keys are errors.

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "tools/spritegen/GlyphRenderer.h"
#include "tools/spritegen/Shape.h"

namespace korvane_spritegen {

class SpriteList {
public:
    struct Sprite {
        std::string atlas;  ///< folder under the sprite root
        std::string name;   ///< file name, ends ".png"
        int width = 0, height = 0;
        std::optional<std::array<float, 4>> border;
        std::vector<Shape> shapes;

        std::string RelativePath() const { return atlas + "/" + name; }
    };

    /// Reads and checks `file`; false with `error` naming the file, the line or the JSON path,
    /// and the reason.
    static bool Load(const std::string& file, GlyphRenderer& glyphs, SpriteList& out, std::string& error);
    /// The same over text already read; `file` only names it in errors.
    static bool Parse(const std::string& file, const std::string& text, GlyphRenderer& glyphs, SpriteList& out,
                      std::string& error);

    std::vector<Sprite> sprites;
};

}  // namespace korvane_spritegen
