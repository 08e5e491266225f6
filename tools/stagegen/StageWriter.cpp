/*
 * Turns one stage description and its theme into a scene: a list of objects with ids, positions
 * and components. Write calls Build and turns its exceptions into a false return and a message.
 * Build checks the input as it goes and appends camera, light, ground, walls, rocks, decoration,
 * the fight and finally the hand-placed objects. One Builder numbers the generated objects, and a
 * shared list of occupied circles, begun by the player's place and the rocks, tells the decoration
 * where it may stand. Input is plain json; output is ordered_json, which keeps keys in the order
 * they are added.
 */
#include "tools/stagegen/StageWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <stdexcept>

namespace korvane_stagegen {

namespace {

using Json = nlohmann::json;
using Ordered = nlohmann::ordered_json;

constexpr double kPi = 3.14159265358979323846;
constexpr double kWallThickness = 1.0;
// The camera spline's last point: where the follow camera sits relative to the car.
constexpr double kCameraHeight = 12.47;
constexpr double kCameraBack = 10.2;

// Thrown when the input breaks a rule checked here. Its text already says where, so Write passes
// it on unchanged, while an exception from the json library first gets the stage's name put in
// front.
struct Bad : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Returns a reference into `object`, which must outlive it. On a value that is not an object, find
// gives end(), so that case is reported as a missing key too.
const Json& Need(const Json& object, const char* key, const std::string& where) {
    auto it = object.find(key);
    if (it == object.end()) throw Bad(where + ": missing \"" + key + "\"");
    return *it;
}

// Infinity and NaN are refused because JSON has no form for them: the library would write them out
// as null.
double Number(const Json& value, const std::string& where) {
    if (!value.is_number()) throw Bad(where + ": expected a number");
    const double v = value.get<double>();
    if (!std::isfinite(v)) throw Bad(where + ": expected a finite number");
    return v;
}

// The count must match exactly, so callers can index the result without checking it again.
std::vector<double> Numbers(const Json& value, std::size_t count, const std::string& where) {
    if (!value.is_array() || value.size() != count)
        throw Bad(where + ": expected " + std::to_string(count) + " numbers");
    std::vector<double> out;
    for (std::size_t i = 0; i < count; ++i) out.push_back(Number(value[i], where));
    return out;
}

// Holds the id counter of one scene. Build makes a single Builder and passes it on by reference; a
// second one would start again at 1 and give two objects the same id.
class Builder {
public:
    int NextId() { return ++m_id; }

    // Builds a unit cube stretched by `scale`, with `position` at its centre. To stand on the
    // ground, a box of height 3 therefore needs y 1.5.
    Ordered Box(const std::string& name, const std::string& material, std::vector<double> position,
                std::vector<double> scale, double yaw, bool obstacle, int navArea) {
        Ordered o;
        o["id"] = NextId();
        o["name"] = name;
        if (obstacle) o["layer"] = "Obstacles";
        o["position"] = position;
        // A box that is not turned gets no "euler" key at all.
        if (yaw != 0) o["euler"] = {0, yaw, 0};
        o["scale"] = scale;
        // The order matters: ModelBox removes the first two entries by position. Collider and
        // navigation source have size 1 because the object's scale stretches them together with
        // the cube.
        o["components"] = Ordered::array({
            Ordered{{"type", "MeshFilter"}, {"primitive", "Cube"}},
            Ordered{{"type", "MeshRenderer"}, {"material", {{"$asset", material}}}},
            Ordered{{"type", "BoxCollider"}, {"size", {1, 1, 1}}},
            Ordered{{"type", "NavMeshSource"}, {"area", navArea}, {"size", {1, 1, 1}}},
        });
        return o;
    }

    // A box whose look is a model fitted to the unit cube (`fit` = the model's size); the
    // collider and the navigation source stay the box's.
    Ordered ModelBox(const std::string& name, const std::string& model, const std::vector<double>& fit,
                     std::vector<double> position, std::vector<double> scale, double yaw) {
        // The empty material never reaches the scene, since the renderer that holds it is erased
        // on the next line.
        Ordered o = Box(name, "", std::move(position), std::move(scale), yaw, true, 1);
        o["components"].erase(o["components"].begin(), o["components"].begin() + 2);  // no cube to draw
        // The child inherits the box's scale, so dividing by the model's size makes the model fill
        // the box. A model 2 × 4 × 2 gets scale 0.5, 0.25, 0.5; in a box 6 × 3 × 6 it ends up 6 ×
        // 3 × 6. The y of -0.5 puts the model's origin at the box's bottom face. No entry of `fit`
        // may be zero, which Build checks beforehand.
        o["children"] = Ordered::array({Ordered{
            {"id", NextId()},
            {"name", "Look"},
            {"position", {0, -0.5, 0}},
            {"scale", {1 / fit[0], 1 / fit[1], 1 / fit[2]}},
            {"components", Ordered::array({Ordered{{"type", "ModelRenderer"}, {"model", {{"$asset", model}}}}})}}});
        return o;
    }

private:
    int m_id = 0;
};

// `x` and `z` are the point the camera follows, not its own place: it stands kCameraBack behind
// that point along z and kCameraHeight above the ground.
Ordered Camera(int id, double x, double z, double farClip) {
    return {{"id", id},
            {"name", "Main Camera"},
            {"tag", "MainCamera"},
            {"position", {x, kCameraHeight, z - kCameraBack}},
            {"euler", {40, 0, 0}},
            {"components",
             Ordered::array({Ordered{{"type", "Camera"}, {"fieldOfView", 66}, {"nearClip", 0.3}, {"farClip", farClip},
                                     {"clearFlags", "Sky"}}})}};
}

Ordered Sun(int id, const Json& theme) {
    // value() returns a copy, and binding it to a const reference keeps that copy alive to the end
    // of the function. A theme without "sun" gives an empty object, so each setting below falls
    // back to its own default.
    const Json& sun = theme.value("sun", Json::object());
    return {{"id", id},
            {"name", "Sun"},
            {"euler", sun.value("euler", Json::array({50, -35, 0}))},
            {"position", {0, 20, 0}},
            {"components", Ordered::array({Ordered{{"type", "Light"},
                                                   {"color", sun.value("color", "#FFF2DC")},
                                                   {"intensity", sun.value("intensity", 1.0)},
                                                   {"shadows", "Soft"},
                                                   {"shadowStrength", sun.value("shadowStrength", 0.7)},
                                                   {"shadowDistance", 60}}})}};
}

// Copies every key of the theme's "environment" beside the type without checking it, so a new
// render setting can be added in the theme alone.
Ordered Environment(int id, const Json& theme, const std::string& where) {
    Ordered settings = {{"type", "RenderSettings"}};
    for (const auto& [key, value] : Need(theme, "environment", where).items()) settings[key] = value;
    return {{"id", id}, {"name", "Environment"}, {"components", Ordered::array({settings})}};
}

// Width and depth are in scene units. A ground 44 wide gets scale 4.4, and the collider, 10 wide
// before scaling, grows to 44 with it.
Ordered Ground(int id, const std::string& material, double width, double depth) {
    // A plane is 10 × 10 at scale 1; its collider and navigation box sit just under the top at y 0.
    return {{"id", id},
            {"name", "Ground"},
            {"position", {0, 0, 0}},
            {"scale", {width / 10.0, 1, depth / 10.0}},
            {"components",
             Ordered::array({Ordered{{"type", "MeshFilter"}, {"primitive", "Plane"}},
                             Ordered{{"type", "MeshRenderer"}, {"material", {{"$asset", material}}}},
                             Ordered{{"type", "BoxCollider"}, {"center", {0, -0.5, 0}}, {"size", {10, 1, 10}}},
                             Ordered{{"type", "NavMeshSource"}, {"area", 0}, {"center", {0, -0.5, 0}},
                                     {"size", {10, 1, 10}}}})}};
}

// A point's offset from a marker turned by `yaw` degrees, in the marker's own frame.
std::vector<double> LocalTo(double mx, double mz, double yaw, double x, double z) {
    const double a = -yaw * kPi / 180.0;
    const double dx = x - mx, dz = z - mz;
    // Rotation about +y by a: x' = x cos a + z sin a, z' = -x sin a + z cos a.
    return {dx * std::cos(a) + dz * std::sin(a), 0, -dx * std::sin(a) + dz * std::cos(a)};
}

// Route points are given in stage coordinates, like the spawn itself. The route hangs under the
// spawn's marker at offset zero, so each point goes through LocalTo with the marker's position and
// yaw; these must be the same values the marker was given.
Ordered Route(Builder& b, const Json& route, double mx, double mz, double yaw, const std::string& where) {
    const std::string mode = route.value("mode", "PingPong");
    if (mode != "Default" && mode != "Once" && mode != "Loop" && mode != "PingPong")
        throw Bad(where + ": route mode must be Default, Once, Loop or PingPong, got '" + mode + "'");
    const Json& points = Need(route, "points", where);
    if (!points.is_array() || points.empty()) throw Bad(where + ": a route needs at least one point");
    Ordered o = {{"id", b.NextId()}, {"name", "Route"}, {"position", {0, 0, 0}},
                 {"components", Ordered::array({Ordered{{"type", "Polyline"}, {"_movementMode", mode}}})}};
    Ordered children = Ordered::array();
    for (std::size_t i = 0; i < points.size(); ++i) {
        const auto p = Numbers(points[i], 2, where + ".points[" + std::to_string(i) + "]");
        children.push_back({{"id", b.NextId()}, {"name", "Point " + std::to_string(i)},
                            {"position", LocalTo(mx, mz, yaw, p[0], p[1])}});
    }
    o["children"] = std::move(children);
    return o;
}

// Builds the tree producer, phase, batch, markers from the inside out. All waves go into one batch
// of one phase; only the birth time on each marker tells them apart.
Ordered Producer(Builder& b, const Json& stage, int spawnId, const std::string& where) {
    // These three ids are taken first because the objects refer to each other by id, and a
    // parent's reference must match a child that is built separately.
    const int producerId = b.NextId();
    const int phaseId = b.NextId();
    const int batchId = b.NextId();
    Ordered markers = Ordered::array();
    const Json& waves = Need(stage, "waves", where);
    if (!waves.is_array() || waves.empty()) throw Bad(where + ": a fight needs at least one wave");
    bool anyRecorded = false;
    for (std::size_t w = 0; w < waves.size(); ++w) {
        // Error paths count waves and spawns from 0, as the JSON arrays do, while the marker names
        // below count waves from 1.
        const std::string waveWhere = where + ".waves[" + std::to_string(w) + "]";
        const double time = Number(Need(waves[w], "time", waveWhere), waveWhere + ".time");
        const Json& spawns = Need(waves[w], "spawns", waveWhere);
        if (!spawns.is_array() || spawns.empty()) throw Bad(waveWhere + ": a wave needs at least one spawn");
        for (std::size_t s = 0; s < spawns.size(); ++s) {
            const std::string at = waveWhere + ".spawns[" + std::to_string(s) + "]";
            const Json& spawn = spawns[s];
            const Json& idNode = Need(spawn, "id", at);
            if (!idNode.is_number_integer()) throw Bad(at + ".id: expected a type id");
            const int id = idNode.get<int>();
            const auto pos = Numbers(Need(spawn, "at", at), 2, at + ".at");
            // Without a yaw the spawn is turned by 180 degrees, so it looks back along z. The
            // contains test is needed because [] on a const json object must not be given a
            // missing key.
            const double yaw = spawn.contains("yaw") ? Number(spawn["yaw"], at + ".yaw") : 180.0;
            const int repeat = spawn.value("repeat", 0);
            if (repeat < 0) throw Bad(at + ".repeat: must not be negative");
            // Spawns are recorded unless they say otherwise, so the check after the loops fails
            // only if every spawn of every wave has "record": false.
            const bool record = spawn.value("record", true);
            anyRecorded = anyRecorded || record;
            Ordered marker = {{"id", b.NextId()},
                              {"name", "Wave " + std::to_string(w + 1) + " " + std::to_string(id)},
                              {"position", {pos[0], 0, pos[1]}},
                              {"euler", {0, yaw, 0}},
                              {"components", Ordered::array({Ordered{{"type", "ProduceModel"},
                                                                     {"ID", id},
                                                                     {"birthTime", time},
                                                                     {"repeatNumber", repeat},
                                                                     {"repeatInvoke", 0.3},
                                                                     {"record", record}}})}};
            // The route gets the marker's own position and yaw, and its ids follow the marker's.
            if (spawn.contains("route"))
                marker["children"] = Ordered::array({Route(b, spawn["route"], pos[0], pos[1], yaw, at + ".route")});
            markers.push_back(std::move(marker));
        }
    }
    // A batch with nothing to wait for would end, and win, while the start windows are still open.
    if (!anyRecorded) throw Bad(where + ": at least one spawn must be recorded");
    Ordered batch = {{"id", batchId}, {"name", "Batch 1"},
                     {"components", Ordered::array({Ordered{{"type", "ProduceBatch"}}})},
                     {"children", std::move(markers)}};
    Ordered phase = {{"id", phaseId},
                     {"name", "Phase 1"},
                     {"components", Ordered::array({Ordered{{"type", "ProducePhase"},
                                                            {"phaseLocation", {{"$ref", spawnId}, {"type", "Transform"}}},
                                                            {"batchs", Ordered::array({Ordered{{"$ref", batchId},
                                                                                               {"type", "ProduceBatch"}}})}}})},
                     {"children", Ordered::array({std::move(batch)})}};
    return {{"id", producerId},
            {"name", "Entity Producer"},
            {"components", Ordered::array({Ordered{{"type", "EntityProducer"},
                                                   {"phases", Ordered::array({Ordered{{"$ref", phaseId},
                                                                                      {"type", "ProducePhase"}}})}}})},
            {"children", Ordered::array({std::move(phase)})}};
}

// Moves every "id" and {"$ref": id} of a hand-placed object clear of the generated ids.
void Shift(Json& node, int by) {
    if (node.is_object()) {
        for (auto& [key, value] : node.items()) {
            if ((key == "id" || key == "$ref") && value.is_number_integer()) value = value.get<int>() + by;
            else Shift(value, by);
        }
    } else if (node.is_array()) {
        for (Json& value : node) Shift(value, by);
    }
}

// Scatters a theme's decoration models: "inside" ones (low, without colliders, so nothing
// drives into them) over the arena floor clear of rocks and the spawn, the others in the band
// beyond the walls. Positions come from the stage name, so a list always gives the same scene.
void Decorate(Builder& b, const Json& decor, const std::string& stageName, const std::string& at, double halfW,
              double halfD, bool rest, std::vector<std::vector<double>>& taken, Ordered& objects) {
    if (!decor.is_array()) throw Bad(at + ": expected an array");
    // Hashes the stage name in the FNV-1a way to seed the generator. The arithmetic is unsigned
    // 32-bit and wraps by design; a wider type would give other positions.
    std::uint32_t state = 2166136261u;
    for (const char c : stageName) state = (state ^ static_cast<std::uint8_t>(c)) * 16777619u;
    // One step of a linear congruential generator. The upper 24 bits divided by 2^24 give a value
    // from 0 up to but not including 1. Every call moves the sequence on, so adding, removing or
    // reordering calls shifts all the decoration that follows.
    auto next = [&state] {
        state = state * 1664525u + 1013904223u;
        return static_cast<double>(state >> 8) / static_cast<double>(1u << 24);
    };
    for (std::size_t d = 0; d < decor.size(); ++d) {
        const std::string where = at + "[" + std::to_string(d) + "]";
        if (!decor[d].is_object()) throw Bad(where + ": expected an object");
        const std::string model = Need(decor[d], "model", where).get<std::string>();
        const int count = decor[d].value("count", 0);
        const bool inside = decor[d].value("inside", false);
        const double scale = decor[d].value("scale", 1.0);
        const double clear = decor[d].value("clear", 1.0);
        // `n` counts models placed and `tries` counts attempts. A count of 5 gives up after 200
        // attempts, so a crowded arena gets fewer models instead of an endless loop.
        for (int n = 0, tries = 0; n < count && tries < count * 40; ++tries) {
            double x, z;
            if (rest) {  // a ring around the camp, in front of the camera
                // Half a circle, on the positive z side apart from the shift by -1. Radii run from
                // 5 to 10 for inside models and from 12 to 26 for the others.
                const double a = next() * kPi, r = (inside ? 5 : 12) + next() * (inside ? 5 : 14);
                x = std::cos(a) * r;
                z = std::sin(a) * r - 1;
            } else if (inside) {
                // Stays 1.5 short of the walls: in an arena 20 wide, x runs from -8.5 to 8.5. The
                // minimum arena size checked in Build keeps this range positive.
                x = (next() * 2 - 1) * (halfW - 1.5);
                z = (next() * 2 - 1) * (halfD - 1.5);
            } else {
                // Picks the left or right side, then a distance of 2 to 16 beyond the wall line.
                // With an arena 20 wide, x lies between 12 and 26 on either side. No models go
                // straight behind the north or south wall unless they are also out to the side.
                const double side = next() < 0.5 ? -1 : 1;
                x = side * (halfW + 2 + next() * 14);
                z = (next() * 2 - 1) * (halfD + 10);
            }
            bool free = true;
            // The two radii add up, so two models with "clear" 1 stand at least 2 apart.
            for (const auto& t : taken)
                if (std::hypot(x - t[0], z - t[1]) < t[2] + clear) free = false;
            if (!free) continue;
            taken.push_back({x, z, clear});
            // Varies the size between 0.8 and 1.2 times the given scale. This draw and the one for
            // the turn happen only for accepted places, so a rejected attempt uses up fewer
            // numbers.
            const double s = scale * (0.8 + next() * 0.4);
            objects.push_back({{"id", b.NextId()},
                               {"name", "Decor " + std::to_string(d + 1) + "." + std::to_string(n + 1)},
                               {"position", {x, 0, z}},
                               {"euler", {0, std::round(next() * 360), 0}},
                               {"scale", {s, s, s}},
                               {"components", Ordered::array({Ordered{{"type", "ModelRenderer"},
                                                                      {"model", {{"$asset", model}}}}})}});
            ++n;
        }
    }
}

// Fills `scene` only in its last statement. If anything throws before that, the caller's scene is
// unchanged.
void Build(const Json& themes, const Json& stage, Ordered& scene) {
    const std::string name = Need(stage, "name", "stage").get<std::string>();
    const std::string where = "stage '" + name + "'";
    const std::string themeName = Need(stage, "theme", where).get<std::string>();
    if (!themes.contains(themeName)) throw Bad(where + ": no theme '" + themeName + "'");
    const Json& theme = themes[themeName];
    // A rest stage has no walls, player spawn or fight, so it needs no "player", "waves" or theme
    // "wall". The camera and the cleared circle then use the origin.
    const bool rest = stage.value("rest", false);
    const auto arena = Numbers(Need(stage, "arena", where), 2, where + ".arena");
    if (arena[0] < 8 || arena[1] < 8) throw Bad(where + ".arena: at least 8 × 8");
    const double halfW = arena[0] / 2, halfD = arena[1] / 2;
    std::vector<double> player = {0, 0};
    double playerYaw = 0;
    if (!rest) {
        const Json& p = Need(stage, "player", where);
        player = Numbers(Need(p, "at", where + ".player"), 2, where + ".player.at");
        playerYaw = p.contains("yaw") ? Number(p["yaw"], where + ".player.yaw") : 0.0;
        // The wall line itself counts as outside: in an arena 20 wide, x 9.9 is accepted and 10 is
        // not.
        if (std::abs(player[0]) >= halfW || std::abs(player[1]) >= halfD)
            throw Bad(where + ".player.at: inside the arena");
    }

    Builder b;
    Ordered objects = Ordered::array();
    objects.push_back(Camera(b.NextId(), player[0], player[1], rest ? 200 : 300));
    objects.push_back(Sun(b.NextId(), theme));
    objects.push_back(Environment(b.NextId(), theme, "theme '" + themeName + "'"));
    const double margin = rest ? 0 : 24;  // ground beyond the walls, so the view never ends at an edge
    // The margin is shared by both sides, so an arena 20 wide gets a ground 44 wide that reaches
    // 12 past each wall line.
    objects.push_back(Ground(b.NextId(), Need(theme, "ground", "theme").get<std::string>(), arena[0] + margin,
                             arena[1] + margin));
    const std::string wall = rest ? std::string() : Need(theme, "wall", "theme").get<std::string>();
    const double wallHeight = stage.value("wallHeight", 3.0);
    if (!rest) {
        // Walls stand outside the arena, with their inner faces on its edge: at depth 30 the north
        // wall's centre is at z 15.5. North and south are longer by two thicknesses to close the
        // corners, so east and west need only the arena's own depth.
        const double t = kWallThickness;
        objects.push_back(b.Box("Wall North", wall, {0, wallHeight / 2, halfD + t / 2}, {arena[0] + 2 * t, wallHeight, t}, 0, true, 1));
        objects.push_back(b.Box("Wall South", wall, {0, wallHeight / 2, -halfD - t / 2}, {arena[0] + 2 * t, wallHeight, t}, 0, true, 1));
        objects.push_back(b.Box("Wall East", wall, {halfW + t / 2, wallHeight / 2, 0}, {t, wallHeight, arena[1]}, 0, true, 1));
        objects.push_back(b.Box("Wall West", wall, {-halfW - t / 2, wallHeight / 2, 0}, {t, wallHeight, arena[1]}, 0, true, 1));
    }
    // The plane is 600 × 600 at this scale. It lies 0.05 below the ground so that the two surfaces
    // do not flicker through each other where they overlap.
    if (theme.contains("outside")) {
        // Far land or sea under the ground's edge, so the fog ends on the theme's colour.
        objects.push_back({{"id", b.NextId()},
                           {"name", "Surroundings"},
                           {"position", {0, -0.05, 0}},
                           {"scale", {60, 1, 60}},
                           {"components", Ordered::array({Ordered{{"type", "MeshFilter"}, {"primitive", "Plane"}},
                                                          Ordered{{"type", "MeshRenderer"},
                                                                  {"material", {{"$asset", theme["outside"]}}}}})}});
    }
    std::vector<std::vector<double>> taken;  // x, z, radius of what decoration keeps clear of
    // Keeps decoration at least 4 units, plus its own clearance, away from where the player
    // starts.
    taken.push_back({player[0], player[1], 4});
    if (stage.contains("rocks")) {
        const std::string rock = Need(theme, "rock", "theme").get<std::string>();
        std::string rockLook;  // a model drawn in place of the cube, fitted to it by its size
        std::vector<double> rockFit;
        // An empty `rockLook` later selects the plain cube. Rest stages stay with the cube even if
        // the theme has a rock model, and "rock" is required in both cases.
        if (theme.contains("rockModel") && !rest) {
            const std::string at = where + ": theme.rockModel";
            rockLook = Need(theme["rockModel"], "model", at).get<std::string>();
            rockFit = Numbers(Need(theme["rockModel"], "size", at), 3, at + ".size");
            // ModelBox divides by these numbers.
            for (double v : rockFit)
                if (v <= 0) throw Bad(at + ".size: the model's size must be positive");
        }
        const Json& rocks = stage["rocks"];
        for (std::size_t i = 0; i < rocks.size(); ++i) {
            const std::string at = where + ".rocks[" + std::to_string(i) + "]";
            const auto pos = Numbers(Need(rocks[i], "at", at), 2, at + ".at");
            const auto size = Numbers(Need(rocks[i], "size", at), 3, at + ".size");
            const double yaw = rocks[i].contains("yaw") ? Number(rocks[i]["yaw"], at + ".yaw") : 0.0;
            const std::string rockName = "Rock " + std::to_string(i + 1);
            // A rock is centred at half its height, so its bottom rests on y 0. In a rest stage
            // the cube is left off the Obstacles layer.
            if (!rockLook.empty())
                objects.push_back(b.ModelBox(rockName, rockLook, rockFit, {pos[0], size[1] / 2, pos[1]}, size, yaw));
            else
                objects.push_back(b.Box(rockName, rock, {pos[0], size[1] / 2, pos[1]}, size, yaw, !rest, 1));
            // Uses the longer horizontal side as a circle: a rock 4 × 2 × 3 blocks a radius of 4 /
            // 2 + 1.5 = 3.5.
            taken.push_back({pos[0], pos[1], std::max(size[0], size[2]) / 2 + 1.5});
        }
    }
    // Must follow the rocks, whose circles it reads from `taken`.
    if (theme.contains("decor"))
        Decorate(b, theme["decor"], name, where + ": theme '" + themeName + "'.decor", halfW, halfD, rest, taken, objects);
    if (!rest) {
        // The id is kept because the fight's phase refers to the spawn as its location.
        const int spawnId = b.NextId();
        objects.push_back({{"id", spawnId}, {"name", "Player Spawn"}, {"position", {player[0], 0, player[1]}},
                           {"euler", {0, playerYaw, 0}}});
        objects.push_back(Producer(b, stage, spawnId, where));
    }
    if (stage.contains("objects")) {
        Json placed = stage["objects"];
        if (!placed.is_array()) throw Bad(where + ".objects: expected an array of scene objects");
        // Works on a copy, as the stage is const. Generated ids count up from 1 and must stay
        // below this range, and the ids written in "objects" must stay below 10000, or they run
        // into the next range.
        Shift(placed, 10000);
        // Writing to text and parsing again turns plain json into the ordered kind.
        for (const Json& o : placed) objects.push_back(Ordered::parse(o.dump()));
    }
    if (stage.contains("placed")) {
        // Id 7 becomes 20007 in the first group and 30007 in the second, so groups may reuse the
        // same ids. A reference can therefore reach only objects of its own group.
        int shift = 20000;  // each placement file gets its own id range
        for (Json group : stage["placed"]) {
            Shift(group, shift);
            shift += 10000;
            for (const Json& o : group) objects.push_back(Ordered::parse(o.dump()));
        }
    }
    scene = {{"format", "scene/1"}, {"name", name}, {"objects", std::move(objects)}};
}

}  // namespace

// Returns true with `scene` filled, or false with `error` set and `scene` left as it was. `error`
// is not touched on success.
bool StageWriter::Write(const nlohmann::json& themes, const nlohmann::json& stage, nlohmann::ordered_json& scene,
                        std::string& error) {
    try {
        Build(themes, stage, scene);
        return true;
    } catch (const Bad& e) {
        // Checks made by this code end up here; wrong types met by get or value end up in the
        // handler below.
        error = e.what();
    } catch (const nlohmann::json::exception& e) {
        error = std::string("stage '") + stage.value("name", "?") + "': " + e.what();
    }
    return false;
}

}  // namespace korvane_stagegen
