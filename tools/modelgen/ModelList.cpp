/*
 * Reads a JSON model list into recipes whose parts are already flattened: groups are expanded,
 * mirrored copies added and transforms combined. Load reads the file and hands the text to Parse,
 * which builds the JSON document and runs a Parser over it. The Parser takes the palette first,
 * then each model, and AddPart calls itself for the parts of a group. A broken rule throws
 * ParseError from wherever it is found, and Parse turns that into a false result with a message.
 */
#include "tools/modelgen/ModelList.h"

#include <cmath>
#include <fstream>
#include <set>
#include <sstream>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/euler_angles.hpp>
#include <nlohmann/json.hpp>

namespace korvane_modelgen {

namespace {

using Json = nlohmann::json;

// Parse failures carry the JSON path of the offending value.
struct ParseError {
    // The path is built on the way down, for example "models[0].parts[2].bevel"; it is empty when
    // the document itself is at fault.
    std::string where, why;
};

// Being noreturn, this lets value-returning callers such as Colour end with a call to it.
[[noreturn]] void Fail(const std::string& where, const std::string& why) { throw ParseError{where, why}; }

float Number(const Json& v, const std::string& where) {
    // The type is tested first because get() throws the JSON library's own exception on a
    // mismatch, and Parse catches only ParseError while the Parser runs.
    if (!v.is_number() || !std::isfinite(v.get<double>())) Fail(where, "expected a number");
    return v.get<float>();
}

int Integer(const Json& v, const std::string& where, int low, int high) {
    // Both bounds are included. A number written as 8.0 is refused, since the library stores it as
    // a float.
    if (!v.is_number_integer() || v.get<long long>() < low || v.get<long long>() > high)
        Fail(where, "expected an integer in " + std::to_string(low) + ".." + std::to_string(high));
    return v.get<int>();
}

glm::vec3 Vec3(const Json& v, const std::string& where) {
    // The size check comes before indexing, so the three elements are known to exist; a wrong one
    // is reported by its own index.
    if (!v.is_array() || v.size() != 3) Fail(where, "expected [x, y, z]");
    return {Number(v[0], where + "[0]"), Number(v[1], where + "[1]"), Number(v[2], where + "[2]")};
}

void Pair(const Json& v, const std::string& where, float out[2]) {
    if (!v.is_array() || v.size() != 2) Fail(where, "expected [x, z]");
    out[0] = Number(v[0], where + "[0]");
    out[1] = Number(v[1], where + "[1]");
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool ParseHex(const std::string& text, glm::vec4& out) {
    // Seven or nine characters mean three or four pairs of digits after the '#', so text[i + 1]
    // below stays in range.
    if (text.size() != 7 && text.size() != 9) return false;
    if (text[0] != '#') return false;
    float channels[4] = {1, 1, 1, 1};
    for (std::size_t i = 1, c = 0; i < text.size(); i += 2, ++c) {
        const int hi = HexDigit(text[i]), lo = HexDigit(text[i + 1]);
        if (hi < 0 || lo < 0) return false;
        // "#FF8000" gives 1, 128 / 255 = 0.502 and 0, with alpha left at 1 because there is no
        // fourth pair. On failure the caller's colour is not touched.
        channels[c] = static_cast<float>(hi * 16 + lo) / 255.f;
    }
    out = {channels[0], channels[1], channels[2], channels[3]};
    return true;
}

class Parser {
public:
    // Only a reference is kept, so the document must outlive the parser; AddPart also goes back to
    // it to look up groups.
    explicit Parser(const Json& doc) : m_doc(doc) {}

    void Run(ModelList& out) {
        if (!m_doc.is_object()) Fail("", "expected an object");
        for (const auto& [key, v] : m_doc.items())
            if (key != "palette" && key != "groups" && key != "models") Fail(key, "unknown key");
        // The palette is read before the models wherever it stands in the file, because Colour
        // looks names up in it.
        if (const auto it = m_doc.find("palette"); it != m_doc.end()) {
            if (!it->is_object()) Fail("palette", "expected an object of colours");
            for (const auto& [name, v] : it->items()) {
                glm::vec4 c;
                if (!v.is_string() || !ParseHex(v.get<std::string>(), c)) Fail("palette." + name, "expected \"#RRGGBB\"");
                m_palette[name] = c;
            }
        }
        // Only the outer type is checked here. A group's contents are checked when a part uses it,
        // so mistakes in an unused group are not reported.
        if (const auto it = m_doc.find("groups"); it != m_doc.end() && !it->is_object())
            Fail("groups", "expected an object of part lists");
        const auto models = m_doc.find("models");
        if (models == m_doc.end() || !models->is_array()) Fail("models", "expected an array of models");
        std::set<std::string> names;
        for (std::size_t i = 0; i < models->size(); ++i) {
            const std::string where = "models[" + std::to_string(i) + "]";
            const Json& m = (*models)[i];
            if (!m.is_object()) Fail(where, "expected an object");
            ModelRecipe recipe;
            for (const auto& [key, v] : m.items()) {
                if (key == "name") {
                    // The name is refused if it holds a slash, backslash or dot, so it can neither
                    // lead into another folder nor bring its own extension.
                    if (!v.is_string() || v.get<std::string>().empty() ||
                        v.get<std::string>().find_first_of("/\\.") != std::string::npos)
                        Fail(where + ".name", "expected a file name without folders or extension");
                    recipe.name = v.get<std::string>();
                } else if (key == "nodes") {
                    if (!v.is_object()) Fail(where + ".nodes", "expected an object of nodes");
                    for (const auto& [node, nv] : v.items()) {
                        const std::string nw = where + ".nodes." + node;
                        // With a position required, each entry in nodeParents also has one in
                        // nodePositions, which is what GltfWriter needs to find parents.
                        if (!nv.is_object() || !nv.contains("position"))
                            Fail(nw, "expected {\"position\": [x, y, z], \"parent\": node}");
                        for (const auto& [nk, nval] : nv.items()) {
                            if (nk == "position") {
                                recipe.nodePositions[node] = Vec3(nval, nw + ".position");
                            } else if (nk == "parent") {
                                if (!nval.is_string() || nval.get<std::string>().empty())
                                    Fail(nw + ".parent", "expected a node name");
                                recipe.nodeParents[node] = nval.get<std::string>();
                            } else {
                                Fail(nw + "." + nk, "unknown key");
                            }
                        }
                    }
                    // Parents are declared nodes, and following them always ends at a root.
                    for (const auto& [node, parent] : recipe.nodeParents) {
                        // Checked after the whole object has been read, so a child may be listed
                        // before its parent.
                        if (!recipe.nodePositions.count(parent))
                            Fail(where + ".nodes." + node + ".parent", "no such node '" + parent + "'");
                        std::string at = parent;
                        // The step limit catches loops that do not pass through this node. If a's
                        // parent is b, while b and c are each other's parent, the walk from a
                        // never returns to a, but it runs past three steps and fails.
                        for (std::size_t steps = 0; recipe.nodeParents.count(at); ++steps) {
                            if (at == node || steps > recipe.nodeParents.size())
                                Fail(where + ".nodes." + node + ".parent", "nodes form a loop");
                            at = recipe.nodeParents.at(at);
                        }
                        if (at == node) Fail(where + ".nodes." + node + ".parent", "nodes form a loop");
                    }
                } else if (key == "parts") {
                    if (!v.is_array()) Fail(where + ".parts", "expected an array of parts");
                    // Top-level parts start from a default Part, an identity placement and depth
                    // 0; their positions are relative to their node, not to the model.
                    for (std::size_t p = 0; p < v.size(); ++p)
                        AddPart(v[p], where + ".parts[" + std::to_string(p) + "]", Part{}, glm::mat4(1.f), recipe.parts, 0);
                } else {
                    Fail(where + "." + key, "unknown key");
                }
            }
            // These checks wait until the keys have been read, since a missing key is never
            // visited by the loop.
            if (recipe.name.empty()) Fail(where + ".name", "missing");
            if (!names.insert(recipe.name).second) Fail(where + ".name", "'" + recipe.name + "' is listed twice");
            // Parts count after expansion, so a model that only uses empty groups fails here too.
            if (recipe.parts.empty()) Fail(where + ".parts", "a model needs at least one part");
            // Models are handed over one at a time, so after a failure the list may already hold
            // the earlier ones; callers must go by Parse's result.
            out.models.push_back(std::move(recipe));
        }
    }

private:
    glm::vec4 Colour(const Json& v, const std::string& where) const {
        if (v.is_string()) {
            const std::string text = v.get<std::string>();
            // Palette names are tried before hex, so an entry whose name looks like a hex colour
            // wins over that colour.
            if (const auto it = m_palette.find(text); it != m_palette.end()) return it->second;
            glm::vec4 c;
            if (ParseHex(text, c)) return c;
        }
        Fail(where, "expected \"#RRGGBB\" or a palette name");
    }

    // `inherited` carries what a "use" sets for its group (colour, node, material); `outer` the
    // use's placement.
    void AddPart(const Json& j, const std::string& where, const Part& inherited, const glm::mat4& outer,
                 std::vector<Part>& out, int depth) {
        // A model's own parts are at depth 0, so eight groups may be nested inside each other. The
        // limit also ends a group that uses itself, which would otherwise recurse forever.
        if (depth > 8) Fail(where, "groups nest too deeply");
        if (!j.is_object()) Fail(where, "expected an object");
        // Starting from a copy makes inherited values defaults: a key on the part itself overrides
        // them. The whole Part is copied, so taper, bevel or segments set beside a "use" are
        // passed down as well.
        Part part = inherited;
        // Placement is gathered in locals and combined after the loop, so the order of the keys
        // has no effect. It is not inherited through the Part but through `outer`.
        glm::vec3 position{0.f}, rotation{0.f}, scale{1.f};
        bool mirror = false;
        const Json* use = nullptr;
        bool hasShape = false;
        for (const auto& [key, v] : j.items()) {
            const std::string w = where + "." + key;
            if (key == "shape") {
                static const std::map<std::string, Shape> shapes = {
                    {"box", Shape::Box},   {"bevel", Shape::Bevel},   {"cylinder", Shape::Cylinder},
                    {"wheel", Shape::Wheel}, {"cone", Shape::Cone},   {"sphere", Shape::Sphere},
                    {"wedge", Shape::Wedge}, {"ring", Shape::Ring}};
                // A value that is not a string takes the same route as an unknown name, without
                // calling get() on it.
                const auto it = v.is_string() ? shapes.find(v.get<std::string>()) : shapes.end();
                if (it == shapes.end()) Fail(w, "unknown shape");
                part.shape = it->second;
                hasShape = true;
            } else if (key == "use") {
                use = &v;
            } else if (key == "position") {
                position = Vec3(v, w);
            } else if (key == "rotation") {
                rotation = Vec3(v, w);
            } else if (key == "scale") {
                scale = Vec3(v, w);
            } else if (key == "color") {
                part.color = Colour(v, w);
            } else if (key == "material") {
                static const std::map<std::string, MaterialKind> kinds = {{"paint", MaterialKind::Paint},
                                                                          {"matte", MaterialKind::Matte},
                                                                          {"metal", MaterialKind::Metal},
                                                                          {"glass", MaterialKind::Glass},
                                                                          {"glow", MaterialKind::Glow}};
                const auto it = v.is_string() ? kinds.find(v.get<std::string>()) : kinds.end();
                if (it == kinds.end()) Fail(w, "expected paint, matte, metal, glass or glow");
                part.material = it->second;
            } else if (key == "node") {
                if (!v.is_string() || v.get<std::string>().empty()) Fail(w, "expected a node name");
                part.node = v.get<std::string>();
            } else if (key == "mirror") {
                if (!v.is_boolean()) Fail(w, "expected true or false");
                mirror = v.get<bool>();
            } else if (key == "taper") {
                Pair(v, w, part.taper);
            } else if (key == "shear") {
                Pair(v, w, part.shear);
            } else if (key == "bevel") {
                part.bevel = Number(v, w);
                if (part.bevel < 0) Fail(w, "expected a size >= 0");
            } else if (key == "thickness") {
                part.thickness = Number(v, w);
                // Ring subtracts this from 0.5 to get the radius of the tube's centre line, so
                // both ends are excluded: 0 would have no tube and 0.5 no ring.
                if (part.thickness <= 0 || part.thickness >= 0.5f) Fail(w, "expected a radius in (0, 0.5)");
            } else if (key == "jitter") {
                part.jitter = Number(v, w);
                if (part.jitter < 0 || part.jitter > 0.3f) Fail(w, "expected 0..0.3");
            } else if (key == "segments") {
                // Three is the fewest segments that enclose an area.
                part.segments = Integer(v, w, 3, 64);
            } else if (key == "sides") {
                part.sides = Integer(v, w, 3, 32);
            } else if (key == "detail") {
                part.detail = Integer(v, w, 0, 2);
            } else {
                Fail(w, "unknown key");
            }
        }
        // Together these two tests leave exactly one of the two set, which the branch on `use`
        // below depends on.
        if (use && hasShape) Fail(where, "a part has either \"shape\" or \"use\"");
        if (!use && !hasShape) Fail(where, "a part needs \"shape\" or \"use\"");
        // Euler angles apply z, then x, then y.
        const glm::mat4 local = glm::translate(glm::mat4(1.f), position) *
                                glm::eulerAngleYXZ(glm::radians(rotation.y), glm::radians(rotation.x), glm::radians(rotation.z)) *
                                glm::scale(glm::mat4(1.f), scale);
        const glm::mat4 flip = glm::scale(glm::mat4(1.f), glm::vec3(-1, 1, 1));
        std::vector<glm::mat4> placements = {outer * local};
        // The flip stands between outer and local, so it mirrors across x = 0 of the enclosing
        // group, not of the part or the model. A part at x = 2 gets a twin at x = -2. Mirrors
        // multiply: a mirrored part in a mirrored use comes out four times.
        if (mirror) placements.push_back(outer * flip * local);
        for (const glm::mat4& placement : placements) {
            if (use) {
                const auto groups = m_doc.find("groups");
                // The order matters: each test makes the next one valid, and together they make
                // the lookup below find its entry.
                if (!use->is_string() || groups == m_doc.end() || !groups->contains(use->get<std::string>()))
                    Fail(where + ".use", "no such group");
                const Json& list = (*groups)[use->get<std::string>()];
                // Errors inside a group name the group rather than the part that uses it, since
                // that is where the text must be edited.
                const std::string gw = "groups." + use->get<std::string>();
                if (!list.is_array()) Fail(gw, "expected an array of parts");
                for (std::size_t i = 0; i < list.size(); ++i)
                    AddPart(list[i], gw + "[" + std::to_string(i) + "]", part, placement, out, depth + 1);
            } else {
                Part placed = part;
                placed.transform = placement;
                // Column lengths give the final edge lengths with the groups' scales included:
                // scale 2 inside a use scaled by 3 gives 6. A mirrored copy still gets positive
                // lengths. Bevel divides by these to keep its width absolute.
                placed.size = glm::vec3(glm::length(glm::vec3(placement[0])), glm::length(glm::vec3(placement[1])),
                                        glm::length(glm::vec3(placement[2])));
                out.push_back(placed);
            }
        }
    }

    const Json& m_doc;
    std::map<std::string, glm::vec4> m_palette;
};

}  // namespace

// Syntax errors and broken rules are caught separately because they are different exception types.
// The file name is used only in messages, such as "file: models[0].name: missing".
bool ModelList::Parse(const std::string& text, const std::string& file, ModelList& out, std::string& error) {
    Json doc;
    try {
        doc = Json::parse(text);
    } catch (const Json::parse_error& e) {
        error = file + ": " + e.what();
        return false;
    }
    try {
        // The parser is a temporary that refers to doc, which is declared outside the try block
        // and outlives it.
        Parser(doc).Run(out);
    } catch (const ParseError& e) {
        error = file + ": " + (e.where.empty() ? "" : e.where + ": ") + e.why;
        return false;
    }
    return true;
}

bool ModelList::Load(const std::string& path, ModelList& out, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot open";
        return false;
    }
    std::ostringstream text;
    // An empty file yields empty text, which the JSON parser then rejects, so it is reported as a
    // parse error rather than as an empty list.
    text << in.rdbuf();
    return Parse(text.str(), path, out, error);
}

}  // namespace korvane_modelgen
