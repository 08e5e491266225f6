// The breakable props placed in the stages keep every stage winnable: each stands inside the
// arena, clear of the rocks, of the player's spawn, of every spawn point and of the lines the
// patrols drive, so that nothing spawns inside a prop and no prop hides the start. Props are
// not navigation-mesh sources (they break on contact), so the mesh is the stage's own.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace {

using Json = nlohmann::json;

// A file that cannot be opened leaves the text empty, and parsing empty text throws, so a missing
// list fails the test.
Json Load(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return Json::parse(text.str());
}

// A place on the ground plane; height is left out of the distance checks.
struct Point {
    double x, z;
};

double Distance(Point a, Point b) { return std::hypot(a.x - b.x, a.z - b.z); }

// Projects `p` onto the line through `a` and `b` and clamps to the ends. For p (5, 3), a (0, 0), b
// (4, 0), t is 20 / 16 = 1.25, clamped to 1, so the distance is taken to b: about 3.16.
double SegmentDistance(Point p, Point a, Point b) {
    const double dx = b.x - a.x, dz = b.z - a.z, length = dx * dx + dz * dz;
    // `length` is the squared length. When both ends coincide it is 0, and t = 0 measures to `a`
    // instead of dividing by zero.
    const double t = length > 0 ? std::clamp(((p.x - a.x) * dx + (p.z - a.z) * dz) / length, 0.0, 1.0) : 0.0;
    return Distance(p, {a.x + t * dx, a.z + t * dz});
}

Point At(const Json& pair) { return {pair[0].get<double>(), pair[1].get<double>()}; }

TEST(PropPlacement, PropsStandClearOfWhatTheStageNeeds) {
    const std::filesystem::path list = KORVANE_STAGE_LIST;
    const Json stages = Load(list);
    const Json props = Load(list.parent_path() / "placements" / "props.json");
    for (const Json& stage : stages["stages"]) {
        const std::string name = stage["name"];
        // Stages without an entry are passed over here; the loop at the end names those that must
        // have one.
        if (!props.contains(name)) continue;
        SCOPED_TRACE(name);
        const double halfWidth = stage["arena"][0].get<double>() / 2, halfDepth = stage["arena"][1].get<double>() / 2;
        std::vector<Point> spawns;
        std::vector<std::pair<Point, Point>> routes;
        for (const Json& wave : stage["waves"])
            for (const Json& spawn : wave["spawns"]) {
                spawns.push_back(At(spawn["at"]));
                if (!spawn.contains("route")) continue;
                const Json& points = spawn["route"]["points"];
                const bool loop = spawn["route"]["mode"] == "Loop";
                // Three points give the legs 0–1 and 1–2, and a loop adds 2–0 through the modulo.
                // Writing `i + 1 <` rather than `size() - 1` avoids unsigned wrap-around on an
                // empty list.
                for (std::size_t i = 0; i + 1 < points.size() + (loop ? 1 : 0); ++i)
                    routes.push_back({At(points[i]), At(points[(i + 1) % points.size()])});
            }
        const Point player = At(stage["player"]["at"]);
        int crates = 0, fences = 0;
        for (const Json& prop : props[name]) {
            const std::string template_ = prop["template"];
            const bool fence = template_.find("WoodenFence") != std::string::npos;
            (fence ? fences : crates) += 1;
            // A circle stands for the prop's footprint, so its rotation needs no attention. It
            // counts against walls and rocks; the other distances are measured from the prop's
            // centre.
            const double radius = fence ? 1.3 : 0.75;
            const Point p{prop["position"][0].get<double>(), prop["position"][2].get<double>()};
            SCOPED_TRACE(prop["name"].get<std::string>());
            EXPECT_EQ(prop["position"][1].get<double>(), 0.0) << "stands on the ground";
            // One unit is kept free along the wall: in an arena 20 wide a crate's centre must stay
            // within 10 − 1 − 0.75 = 8.25 of the middle.
            EXPECT_LT(std::abs(p.x) + radius, halfWidth - 1) << "inside the walls";
            EXPECT_LT(std::abs(p.z) + radius, halfDepth - 1);
            EXPECT_GE(Distance(p, player), 8.0) << "clear of the start";
            EXPECT_GE(Distance(p, {0, 0}), 3.0) << "the origin stays open";
            for (Point s : spawns) EXPECT_GE(Distance(p, s), 3.0) << "clear of a spawn point";
            for (const auto& [a, b] : routes) EXPECT_GE(SegmentDistance(p, a, b), 2.0) << "off a patrol line";
            for (const Json& rock : stage["rocks"]) {
                const Point r = At(rock["at"]);
                // The rock's half-size is grown by the prop's radius, and the two overlap only if
                // both axes do. For a rock 6 wide and a crate, the x limit is 3 + 0.75 = 3.75.
                const bool inside = std::abs(p.x - r.x) < rock["size"][0].get<double>() / 2 + radius &&
                                    std::abs(p.z - r.z) < rock["size"][2].get<double>() / 2 + radius;
                EXPECT_FALSE(inside) << "not inside a rock";
            }
        }
        EXPECT_GE(crates, 1);
        EXPECT_GE(fences, 1);
    }
    // Needed because the loop above skips a stage with no entry, so a lost one would otherwise go
    // unnoticed.
    for (const char* fight : {"Grass_Fight1", "Grass_Fight2", "Grass_Fight3", "Grass_Fight4", "Grass_Boss"})
        EXPECT_TRUE(props.contains(fight)) << fight << " has its props";
}

}  // namespace
