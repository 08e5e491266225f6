/*
 * Reads a JSON sprite list into sprites with ready-to-paint shapes, refusing anything malformed
 * with a message that names the place. Load reads the file and passes its text to Parse, which
 * separates syntax errors from content errors and hands the document to a Parser. That walks from
 * the top level to sprites, shape lists and single shapes, recursing for groups and unions.
 * Content errors travel as a ListError from wherever they are found up to Parse, which turns them
 * into the error string and drops the sprites read so far.
 */
#include "tools/spritegen/SpriteList.h"

#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

namespace korvane_spritegen {

namespace {

using Json = nlohmann::json;

// A refusal with the JSON path it applies to.
struct ListError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Being marked as never returning lets functions such as ColorOf end in a call to it without a
// return value after it.
[[noreturn]] void Fail(const std::string& where, const std::string& why) { throw ListError(where + ": " + why); }

// Keeps quoted values to 40 bytes in an error message: longer ones are cut to 37 and get three
// dots, so a whole gradient object does not flood the line.
std::string Describe(const Json& v) {
    std::string s = v.dump();
    return s.size() > 40 ? s.substr(0, 37) + "..." : s;
}

// Holds what the whole list shares while it is being read: the default font, the palette and the
// groups. Run fills these in before it reads the first sprite, and the shape and paint methods
// look them up. One Parser serves one document, which must outlive it because m_groups points into
// it.
class Parser {
public:
    Parser(GlyphRenderer& glyphs) : m_glyphs(glyphs) {}

    // Appends to out.sprites without clearing it, and a refusal part way through leaves the
    // earlier sprites there, so the caller has to clear before and after a failure. Font, palette
    // and groups come first because reading a shape depends on them.
    void Run(const Json& doc, SpriteList& out) {
        if (!doc.is_object()) Fail("(top)", "expected an object with \"sprites\"");
        Keys(doc, "(top)", {"font", "palette", "groups", "sprites", "comment"});
        if (auto f = doc.find("font"); f != doc.end()) m_font = String(*f, "font");
        if (auto p = doc.find("palette"); p != doc.end()) {
            if (!p->is_object()) Fail("palette", "expected an object of colour names");
            // Palette entries must be literal colours. Allowing names here would make an entry
            // depend on which others had already been read.
            for (auto it = p->begin(); it != p->end(); ++it) m_palette[it.key()] = ColorOf(it.value(), "palette." + it.key(), false);
        }
        if (auto g = doc.find("groups"); g != doc.end()) {
            if (!g->is_object()) Fail("groups", "expected an object of shape lists");
            // Groups are only remembered here, not parsed. Each "use" reads the group's shapes
            // again with its own scale and depth, so mistakes inside a group show up only once a
            // shape uses it.
            m_groups = &*g;
        }
        const auto sprites = doc.find("sprites");
        if (sprites == doc.end() || !sprites->is_array()) Fail("sprites", "expected an array of sprites");
        std::set<std::string> seen;
        for (std::size_t i = 0; i < sprites->size(); ++i) {
            SpriteList::Sprite s = SpriteOf((*sprites)[i], "sprites[" + std::to_string(i) + "]");
            // Two sprites with the same relative path would compete for one place, so the second
            // is refused. The check comes before the move below, which empties s.
            if (!seen.insert(s.RelativePath()).second)
                Fail("sprites[" + std::to_string(i) + "]", "a second sprite named '" + s.RelativePath() + "'");
            out.sprites.push_back(std::move(s));
        }
    }

private:
    // Refusing unknown keys turns a misspelt optional key into an error; otherwise "blurr" would
    // silently leave the blur at its default. Any new key has to be added to the caller's list as
    // well as read.
    static void Keys(const Json& obj, const std::string& where, std::initializer_list<const char*> allowed) {
        for (auto it = obj.begin(); it != obj.end(); ++it) {
            bool ok = false;
            for (const char* k : allowed) ok = ok || it.key() == k;
            if (!ok) Fail(where, "unknown key \"" + it.key() + "\"");
        }
    }
    // The returned reference points into obj, so it is valid only while that JSON value lives.
    static const Json& Need(const Json& obj, const char* key, const std::string& where) {
        auto it = obj.find(key);
        if (it == obj.end()) Fail(where, std::string("missing \"") + key + "\"");
        return *it;
    }
    static std::string String(const Json& v, const std::string& where) {
        if (!v.is_string()) Fail(where, "expected a string, got " + Describe(v));
        return v.get<std::string>();
    }
    static float Number(const Json& v, const std::string& where) {
        if (!v.is_number()) Fail(where, "expected a number, got " + Describe(v));
        return v.get<float>();
    }
    // The test runs on the converted float, so a positive number too small for one, such as 1e-60,
    // is refused as zero. Callers rely on this where the value later becomes a divisor, as a
    // wavelength does.
    static float Positive(const Json& v, const std::string& where) {
        const float f = Number(v, where);
        if (!(f > 0.f)) Fail(where, "must be above 0, got " + Describe(v));
        return f;
    }
    // The fallback applies only when the key is absent. A key that is present with null or a
    // string is still refused by Number.
    static float NumberOr(const Json& obj, const char* key, const std::string& where, float fallback) {
        auto it = obj.find(key);
        return it == obj.end() ? fallback : Number(*it, where + "." + key);
    }
    static Vec2 Point(const Json& v, const std::string& where) {
        if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number())
            Fail(where, "expected [x, y], got " + Describe(v));
        return {v[0].get<float>(), v[1].get<float>()};
    }
    // least is the smallest count the geometry can work with: 3 for a polygon, 2 for a line. An
    // error in one point carries that point's index.
    static std::vector<Vec2> Points(const Json& v, const std::string& where, std::size_t least) {
        if (!v.is_array() || v.size() < least)
            Fail(where, "expected at least " + std::to_string(least) + " points [[x, y], ...]");
        std::vector<Vec2> out;
        for (std::size_t i = 0; i < v.size(); ++i) out.push_back(Point(v[i], where + "[" + std::to_string(i) + "]"));
        return out;
    }

    // A literal is tried before the palette, so a palette name that also reads as a literal colour
    // can never take effect. With named false the palette is not consulted, and the message leaves
    // it out too.
    Color ColorOf(const Json& v, const std::string& where, bool named = true) const {
        const std::string text = String(v, where);
        Color c;
        if (Color::Parse(text, c)) return c;
        if (named) {
            if (auto it = m_palette.find(text); it != m_palette.end()) return it->second;
        }
        Fail(where, "expected a colour \"#RRGGBB\", \"#RRGGBBAA\"" + std::string(named ? " or a palette name" : "") +
                        ", got " + Describe(v));
    }

    // A string becomes a solid paint; an object must be a gradient. Gradients given without ends
    // leave hasEnds false, and ResolvePaints settles them later from the shape's box, which is not
    // known at this point.
    Paint PaintOf(const Json& v, const std::string& where) const {
        if (v.is_string()) return Paint::Solid(ColorOf(v, where));
        if (!v.is_object()) Fail(where, "expected a colour or a gradient object, got " + Describe(v));
        Keys(v, where, {"linear", "radial", "from", "to", "center", "radius"});
        Paint p;
        const bool linear = v.contains("linear"), radial = v.contains("radial");
        // The two flags are equal when both keys are present and when neither is, so one test
        // refuses both cases.
        if (linear == radial) Fail(where, "a gradient needs exactly one of \"linear\" and \"radial\"");
        p.kind = linear ? Paint::Kind::Linear : Paint::Kind::Radial;
        const std::string key = linear ? "linear" : "radial";
        const Json& stops = v[key];
        if (!stops.is_array() || stops.size() < 2) Fail(where + "." + key, "expected at least two colour stops");
        for (std::size_t i = 0; i < stops.size(); ++i) {
            const std::string at = where + "." + key + "[" + std::to_string(i) + "]";
            Paint::Stop s;
            if (stops[i].is_array()) {
                if (stops[i].size() != 2) Fail(at, "expected [position, colour]");
                s.at = Number(stops[i][0], at + "[0]");
                s.color = ColorOf(stops[i][1], at + "[1]");
            } else {
                // A bare colour takes its place from its index: three stops land at 0, 0.5 and 1.
                // The minimum of two stops keeps the divisor above zero. Neighbours are ignored,
                // so a bare second stop of three after an explicit 0.8 gets 0.5 and fails the
                // order check below.
                s.at = float(i) / float(stops.size() - 1);
                s.color = ColorOf(stops[i], at);
            }
            if (s.at < 0.f || s.at > 1.f) Fail(at, "a stop position must be within 0..1");
            // Equal positions pass; only a step backwards is refused. The stops are not sorted
            // here, so the list has to give them in order.
            if (!p.stops.empty() && s.at < p.stops.back().at) Fail(at, "stop positions must not decrease");
            p.stops.push_back(s);
        }
        if (linear) {
            if (v.contains("center") || v.contains("radius")) Fail(where, "\"center\"/\"radius\" belong to radial gradients");
            if (v.contains("from") != v.contains("to")) Fail(where, "give both \"from\" and \"to\", or neither");
            if (v.contains("from")) {
                p.from = Point(v["from"], where + ".from");
                p.to = Point(v["to"], where + ".to");
                p.hasEnds = true;
            }
        } else {
            if (v.contains("from") || v.contains("to")) Fail(where, "\"from\"/\"to\" belong to linear gradients");
            if (v.contains("center") != v.contains("radius")) Fail(where, "give both \"center\" and \"radius\", or neither");
            if (v.contains("center")) {
                p.center = Point(v["center"], where + ".center");
                p.radius = Positive(v["radius"], where + ".radius");
                p.hasEnds = true;
            }
        }
        return p;
    }

    // Every key is optional, and a missing colour keeps the half-transparent black that
    // Shape::Shadow starts with. Spread may be negative, which shrinks the shadow, while blur is a
    // half-width and may not.
    Shape::Shadow ShadowOf(const Json& v, const std::string& where) const {
        if (!v.is_object()) Fail(where, "expected a shadow object, got " + Describe(v));
        Keys(v, where, {"offset", "blur", "spread", "color"});
        Shape::Shadow s;
        if (auto it = v.find("offset"); it != v.end()) s.offset = Point(*it, where + ".offset");
        s.blur = NumberOr(v, "blur", where, 0.f);
        s.spread = NumberOr(v, "spread", where, 0.f);
        if (s.blur < 0.f) Fail(where + ".blur", "must not be negative");
        if (auto it = v.find("color"); it != v.end()) s.color = ColorOf(*it, where + ".color");
        return s;
    }

    // Checks run from identity to size to border to shapes, because each step uses the ones before
    // it: the label needs atlas and name, the border check needs the size, and resolving gradients
    // needs both the size and the finished shapes.
    SpriteList::Sprite SpriteOf(const Json& v, const std::string& where) {
        if (!v.is_object()) Fail(where, "expected a sprite object");
        Keys(v, where, {"atlas", "name", "size", "border", "shapes", "comment"});
        SpriteList::Sprite s;
        s.atlas = String(Need(v, "atlas", where), where + ".atlas");
        s.name = String(Need(v, "name", where), where + ".name");
        // From here on errors show the sprite's atlas and name beside its index, which is easier
        // to find in a long list than a bare number.
        const std::string label = where + " (" + s.atlas + "/" + s.name + ")";
        // Refusing dots as well as slashes rules out "..", so the atlas stays a single folder
        // level.
        if (s.atlas.empty() || s.atlas.find_first_of("/\\.") != std::string::npos)
            Fail(label + ".atlas", "must be a plain folder name");
        // ".png" alone is four characters, so five is the shortest name with something before the
        // extension, as in "a.png".
        if (s.name.size() < 5 || !s.name.ends_with(".png") || s.name.find_first_of("/\\") != std::string::npos ||
            s.name.starts_with("."))
            Fail(label + ".name", "must be a file name ending in \".png\"");
        const Json& size = Need(v, "size", label);
        if (!size.is_array() || size.size() != 2 || !size[0].is_number_integer() || !size[1].is_number_integer())
            Fail(label + ".size", "expected [width, height] in whole pixels");
        s.width = size[0].get<int>();
        s.height = size[1].get<int>();
        if (s.width < 1 || s.height < 1 || s.width > 2048 || s.height > 2048)
            Fail(label + ".size", "width and height must be within 1..2048");
        if (auto b = v.find("border"); b != v.end()) {
            if (!b->is_array() || b->size() != 4) Fail(label + ".border", "expected [left, bottom, right, top]");
            std::array<float, 4> border{};
            for (int i = 0; i < 4; ++i) {
                border[i] = Number((*b)[i], label + ".border[" + std::to_string(i) + "]");
                if (border[i] < 0.f) Fail(label + ".border", "insets must not be negative");
            }
            // Entries 0 and 2 are left and right, 1 and 3 bottom and top. On a sprite 32 wide, 16
            // + 16 is refused because nothing remains between them, while 15 + 16 leaves one
            // pixel.
            if (border[0] + border[2] >= float(s.width) || border[1] + border[3] >= float(s.height))
                Fail(label + ".border", "the insets leave no centre to stretch");
            s.border = border;
        }
        s.shapes = ShapesOf(Need(v, "shapes", label), label + ".shapes", 1.f, 0);
        const Box canvas{{0.f, 0.f}, {float(s.width), float(s.height)}};
        // Runs on the finished top-level shapes and reaches the nested ones by itself, so groups
        // and unions need no call of their own.
        for (Shape& shape : s.shapes) shape.ResolvePaints(canvas);
        return s;
    }

    // Reads one list of shapes, expanding "repeat" into separate shapes in list order. detail is
    // the product of the scales of all enclosing shapes, and depth counts the enclosing groups and
    // unions.
    std::vector<Shape> ShapesOf(const Json& v, const std::string& where, float detail, int depth) {
        if (!v.is_array()) Fail(where, "expected an array of shapes");
        // Groups are expanded by copying, so a group that uses itself would recurse without end.
        // Each level adds one to depth, and depth 17 stops it.
        if (depth > 16) Fail(where, "groups nest too deeply (a group that uses itself?)");
        std::vector<Shape> out;
        for (std::size_t i = 0; i < v.size(); ++i) {
            const std::string at = where + "[" + std::to_string(i) + "]";
            const Json& item = v[i];
            if (!item.is_object()) Fail(at, "expected a shape object");
            int count = 1;
            Vec2 step;
            float stepRotate = 0.f;
            if (auto r = item.find("repeat"); r != item.end()) {
                if (!r->is_object()) Fail(at + ".repeat", "expected {\"count\", \"step\", \"rotate\"}");
                Keys(*r, at + ".repeat", {"count", "step", "rotate"});
                const Json& c = Need(*r, "count", at + ".repeat");
                if (!c.is_number_integer() || c.get<int>() < 1 || c.get<int>() > 256)
                    Fail(at + ".repeat.count", "expected a whole number within 1..256");
                count = c.get<int>();
                if (auto st = r->find("step"); st != r->end()) step = Point(*st, at + ".repeat.step");
                stepRotate = NumberOr(*r, "rotate", at + ".repeat", 0.f);
            }
            // Copy k is moved by k steps and turned by k times the rotation, so the first copy
            // stays as written. A count of 12 with "rotate" 30 gives turns of 0, 30 and so on up
            // to 330. The item is parsed afresh for each copy, so every copy owns its children.
            for (int k = 0; k < count; ++k) {
                Shape s = ShapeOf(item, at, detail, depth);
                s.transform.offset = s.transform.offset + step * float(k);
                s.transform.rotate += stepRotate * float(k);
                out.push_back(std::move(s));
            }
        }
        return out;
    }

    // Reads one shape in three stages: the type decides which keys are allowed, then the placement
    // and paint common to all types are read, then the switch fills in the geometry. "repeat" is
    // accepted as a key but handled by ShapesOf.
    Shape ShapeOf(const Json& v, const std::string& where, float detail, int depth) {
        const std::string type = String(Need(v, "type", where), where + ".type");
        // Lists, for each type, the keys it takes beyond the common ones below. A new geometry key
        // must be added here as well as in the switch, or the check refuses it. The table is built
        // once and shared by all parsers.
        static const std::map<std::string, std::pair<Shape::Kind, std::vector<const char*>>> kinds = {
            {"rect", {Shape::Kind::Rect, {"rect", "radius"}}},
            {"circle", {Shape::Kind::Circle, {"center", "radius"}}},
            {"ellipse", {Shape::Kind::Ellipse, {"center", "radii"}}},
            {"ring", {Shape::Kind::Ring, {"center", "radius", "width", "arc"}}},
            {"polygon", {Shape::Kind::Polygon, {"points", "radius"}}},
            {"line", {Shape::Kind::Line, {"points", "width"}}},
            {"wave", {Shape::Kind::Wave, {"baseline", "waves"}}},
            {"glyph", {Shape::Kind::Glyph, {"code", "char", "center", "size", "font"}}},
            {"union", {Shape::Kind::Union, {"shapes"}}},
            {"group", {Shape::Kind::Group, {"shapes", "use"}}},
        };
        const auto kind = kinds.find(type);
        if (kind == kinds.end())
            Fail(where + ".type", "unknown shape type '" + type +
                                      "' (rect, circle, ellipse, ring, polygon, line, wave, glyph, union, group)");
        const std::string at = where + " (" + type + ")";
        for (auto it = v.begin(); it != v.end(); ++it) {
            static const char* common[] = {"type",  "fill",   "outline", "shadow", "opacity", "mode",
                                           "offset", "scale", "rotate",  "repeat", "comment"};
            bool ok = false;
            for (const char* k : common) ok = ok || it.key() == k;
            for (const char* k : kind->second.second) ok = ok || it.key() == k;
            if (!ok) Fail(at, "unknown key \"" + it.key() + "\" for a " + type);
        }

        Shape s;
        s.kind = kind->second.first;
        if (auto it = v.find("offset"); it != v.end()) s.transform.offset = Point(*it, at + ".offset");
        if (auto it = v.find("scale"); it != v.end()) s.transform.scale = Positive(*it, at + ".scale");
        s.transform.rotate = NumberOr(v, "rotate", at, 0.f);
        // The scale from this shape's space to the sprite. A glyph scaled by 1.5 inside a group
        // scaled by 2 gets 3, and the glyph renderer is given that figure along with the size.
        const float here = detail * s.transform.scale;
        s.opacity = NumberOr(v, "opacity", at, 1.f);
        if (s.opacity < 0.f || s.opacity > 1.f) Fail(at + ".opacity", "must be within 0..1");
        if (auto it = v.find("mode"); it != v.end()) {
            const std::string mode = String(*it, at + ".mode");
            if (mode == "cut")
                s.mode = Shape::Mode::Cut;
            else if (mode != "over")
                Fail(at + ".mode", "expected \"over\" or \"cut\", got " + Describe(*it));
        }
        if (auto it = v.find("fill"); it != v.end()) s.fill = PaintOf(*it, at + ".fill");
        if (auto it = v.find("outline"); it != v.end()) {
            if (!it->is_object()) Fail(at + ".outline", "expected {\"width\", \"color\"}");
            Keys(*it, at + ".outline", {"width", "color"});
            Shape::Outline o;
            o.width = Positive(Need(*it, "width", at + ".outline"), at + ".outline.width");
            o.paint = PaintOf(Need(*it, "color", at + ".outline"), at + ".outline.color");
            s.outline = o;
        }
        // One shadow may stand without an array. In an array the order is kept, and the painter
        // draws the first one lowest.
        if (auto it = v.find("shadow"); it != v.end()) {
            if (it->is_array()) {
                for (std::size_t i = 0; i < it->size(); ++i)
                    s.shadows.push_back(ShadowOf((*it)[i], at + ".shadow[" + std::to_string(i) + "]"));
            } else {
                s.shadows.push_back(ShadowOf(*it, at + ".shadow"));
            }
        }
        // A cut counts as painting because it erases by the shape alone and needs no colour.
        // Groups are exempt since their children do the painting.
        const bool painted = s.fill || s.outline || !s.shadows.empty() || s.mode == Shape::Mode::Cut;
        if (s.kind != Shape::Kind::Group && !painted)
            Fail(at, "paints nothing: give it a \"fill\", an \"outline\" or a \"shadow\", or \"mode\": \"cut\"");

        switch (s.kind) {
            case Shape::Kind::Rect: {
                const Json& r = Need(v, "rect", at);
                if (!r.is_array() || r.size() != 4) Fail(at + ".rect", "expected [x, y, width, height]");
                const float x = Number(r[0], at + ".rect[0]"), y = Number(r[1], at + ".rect[1]");
                s.position = {x, y};
                s.size = {Positive(r[2], at + ".rect[2]"), Positive(r[3], at + ".rect[3]")};
                s.radius = NumberOr(v, "radius", at, 0.f);
                if (s.radius < 0.f) Fail(at + ".radius", "must not be negative");
                break;
            }
            case Shape::Kind::Circle:
                s.center = Point(Need(v, "center", at), at + ".center");
                s.radius = Positive(Need(v, "radius", at), at + ".radius");
                break;
            case Shape::Kind::Ellipse: {
                s.center = Point(Need(v, "center", at), at + ".center");
                s.radii = Point(Need(v, "radii", at), at + ".radii");
                // Point checks only the form, so the range is checked here. Shape::Distance
                // divides by both radii, and a zero would break it.
                if (!(s.radii.x > 0.f && s.radii.y > 0.f)) Fail(at + ".radii", "both radii must be above 0");
                break;
            }
            case Shape::Kind::Ring:
                s.center = Point(Need(v, "center", at), at + ".center");
                s.radius = Positive(Need(v, "radius", at), at + ".radius");
                s.width = Positive(Need(v, "width", at), at + ".width");
                if (auto a = v.find("arc"); a != v.end()) {
                    const Vec2 arc = Point(*a, at + ".arc");
                    // The end may pass 360 so that an arc can cross 12 o'clock: [300, 420] runs
                    // 120 degrees from 300 to 60. An empty or reversed arc is refused, and so is
                    // one longer than a full turn.
                    if (!(arc.y > arc.x) || arc.y - arc.x > 360.f)
                        Fail(at + ".arc", "expected [from, to] degrees with from < to <= from + 360");
                    s.arc = std::pair{arc.x, arc.y};
                }
                break;
            case Shape::Kind::Polygon:
                s.points = Points(Need(v, "points", at), at + ".points", 3);
                s.radius = NumberOr(v, "radius", at, 0.f);
                break;
            case Shape::Kind::Line:
                s.points = Points(Need(v, "points", at), at + ".points", 2);
                s.width = Positive(Need(v, "width", at), at + ".width");
                break;
            case Shape::Kind::Wave: {
                s.baseline = Number(Need(v, "baseline", at), at + ".baseline");
                const Json& w = Need(v, "waves", at);
                if (!w.is_array() || w.empty()) Fail(at + ".waves", "expected [[amplitude, wavelength, phase], ...]");
                for (std::size_t i = 0; i < w.size(); ++i) {
                    const std::string wi = at + ".waves[" + std::to_string(i) + "]";
                    if (!w[i].is_array() || w[i].size() != 3) Fail(wi, "expected [amplitude, wavelength, phase]");
                    // Only the wavelength must be positive, because Shape::Distance divides by it.
                    // Amplitude and phase may have either sign.
                    s.harmonics.push_back({Number(w[i][0], wi + "[0]"), Positive(w[i][1], wi + "[1]"), Number(w[i][2], wi + "[2]")});
                }
                break;
            }
            case Shape::Kind::Glyph: {
                unsigned code = 0;
                if (v.contains("code") == v.contains("char")) Fail(at, "give exactly one of \"code\" and \"char\"");
                if (auto c = v.find("code"); c != v.end()) {
                    const std::string hex = String(*c, at + ".code");
                    std::size_t used = 0;
                    // stoul stops at the first character that is not a hex digit and reports how
                    // far it got. "41" gives 65 with 2 used and passes; "4G" uses 1 of 2 and is
                    // refused. When nothing can be read it throws, and resetting used to 0 sends
                    // that case to the same message.
                    try {
                        code = static_cast<unsigned>(std::stoul(hex, &used, 16));
                    } catch (const std::exception&) {
                        used = 0;
                    }
                    if (hex.empty() || used != hex.size()) Fail(at + ".code", "expected a hexadecimal code point, got " + Describe(*c));
                } else {
                    const std::string ch = String(v["char"], at + ".char");
                    code = DecodeOne(ch, at + ".char");
                }
                const Vec2 center = Point(Need(v, "center", at), at + ".center");
                const float size = Positive(Need(v, "size", at), at + ".size");
                // A font on the shape wins over the one at the top of the list. An empty result
                // means neither gave one.
                const std::string font = v.contains("font") ? String(v["font"], at + ".font") : m_font;
                if (font.empty()) Fail(at, "no \"font\" here or at the top of the list");
                std::string error;
                s.glyph = m_glyphs.Render(font, code, center, size, here, error);
                if (!s.glyph) Fail(at, error);
                break;
            }
            case Shape::Kind::Union:
                s.children = ShapesOfGeometry(Need(v, "shapes", at), at + ".shapes", here, depth + 1);
                break;
            case Shape::Kind::Group:
                if (v.contains("shapes") == v.contains("use")) Fail(at, "give exactly one of \"shapes\" and \"use\"");
                if (auto u = v.find("use"); u != v.end()) {
                    const std::string name = String(*u, at + ".use");
                    // This check has to come before the lookup below, because indexing a const
                    // JSON object by a missing key is undefined in nlohmann::json.
                    if (!m_groups || !m_groups->contains(name)) Fail(at + ".use", "no group named '" + name + "'");
                    // The path restarts at the group's definition, so an error inside it points to
                    // where the group is written and not to each use. Depth carries on counting,
                    // which is what ends a cycle.
                    s.children = ShapesOf((*m_groups)[name], "groups." + name, here, depth + 1);
                } else {
                    s.children = ShapesOf(v["shapes"], at + ".shapes", here, depth + 1);
                }
                break;
        }
        return s;
    }

    // Children of a union contribute geometry only; they need no paint of their own.
    std::vector<Shape> ShapesOfGeometry(const Json& v, const std::string& where, float detail, int depth) {
        if (!v.is_array() || v.empty()) Fail(where, "expected a non-empty array of shapes");
        // Works on a copy because the document is const and shared. The white fill only gets each
        // child past the check in ShapeOf that a shape paints something; the union is painted with
        // its own fill, so this colour is not seen.
        Json painted = v;
        for (Json& item : painted)
            if (item.is_object() && !item.contains("fill")) item["fill"] = "#FFFFFF";
        return ShapesOf(painted, where, detail, depth);
    }

    // The lead byte gives the length and the first bits, and each following byte adds six more.
    // The euro sign E2 82 AC starts with 2, becomes 0x82 and ends as 0x20AC.
    static unsigned DecodeOne(const std::string& s, const std::string& where) {
        const auto* b = reinterpret_cast<const unsigned char*>(s.data());
        unsigned cp = 0;
        std::size_t len = 0;
        if (s.empty()) Fail(where, "expected one character");
        if (b[0] < 0x80) {
            cp = b[0];
            len = 1;
        } else if ((b[0] & 0xE0) == 0xC0) {
            cp = b[0] & 0x1Fu;
            len = 2;
        } else if ((b[0] & 0xF0) == 0xE0) {
            cp = b[0] & 0x0Fu;
            len = 3;
        } else if ((b[0] & 0xF8) == 0xF0) {
            cp = b[0] & 0x07u;
            len = 4;
        }
        // len stays 0 when the first byte cannot start a character. The size comparison also
        // refuses a cut-off sequence and any text of several code points, including an emoji built
        // from more than one.
        if (len == 0 || s.size() != len) Fail(where, "expected exactly one UTF-8 character");
        for (std::size_t i = 1; i < len; ++i) {
            if ((b[i] & 0xC0) != 0x80) Fail(where, "not valid UTF-8");
            cp = (cp << 6) | (b[i] & 0x3Fu);
        }
        return cp;
    }

    GlyphRenderer& m_glyphs;
    // Empty means the list names no default font, and then each glyph has to bring its own.
    std::string m_font;
    std::map<std::string, Color> m_palette;
    // Points into the document passed to Run and is not owned. Null means the list has no
    // "groups", which makes every "use" an error.
    const Json* m_groups = nullptr;
};

// Line and column of a byte offset, for syntax errors.
std::string LineOf(const std::string& text, std::size_t offset) {
    std::size_t line = 1, column = 1;
    for (std::size_t i = 0; i < offset && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

}  // namespace

bool SpriteList::Load(const std::string& file, GlyphRenderer& glyphs, SpriteList& out, std::string& error) {
    // Binary mode keeps the bytes as they are in the file, so the parser's byte offsets match the
    // text that LineOf walks through.
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = file + ": cannot open the sprite list";
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(file, text.str(), glyphs, out, error);
}

bool SpriteList::Parse(const std::string& file, const std::string& text, GlyphRenderer& glyphs, SpriteList& out,
                       std::string& error) {
    Json doc;
    // parse_error derives from Json::exception, so its handler has to come first or the position
    // would never be reported.
    try {
        doc = Json::parse(text);
    } catch (const Json::parse_error& e) {
        std::string why = e.what();
        // The library puts its own prefix before "syntax error". It is cut off because the file,
        // line and column are given in front instead.
        if (auto colon = why.find("syntax error"); colon != std::string::npos) why = why.substr(colon);
        // The library counts bytes from 1, while LineOf wants an offset from 0. A reported 0 is
        // kept as it is, since subtracting would wrap around to a huge offset.
        error = file + ": " + LineOf(text, e.byte > 0 ? e.byte - 1 : 0) + ": " + why;
        return false;
    } catch (const Json::exception& e) {
        // A number beyond a double ("1e999") is refused without a position.
        error = file + ": " + e.what();
        return false;
    }
    // Cleared only once the text has parsed, so a syntax error leaves out as the caller passed it.
    // After a content error it is empty, never half filled.
    out.sprites.clear();
    try {
        // The parser is a temporary that ends with this statement, while doc lives on to the end
        // of the function, so the pointer to the groups stays valid throughout.
        Parser(glyphs).Run(doc, out);
    } catch (const ListError& e) {
        error = file + ": " + e.what();
        out.sprites.clear();
        return false;
    }
    return true;
}

}  // namespace korvane_spritegen
