/*
 * Flattens a scene's object tree into nodes with world poses, then tests the geometry and spawn
 * setup a stage needs. CheckFight and CheckRest each build a Scene, whose constructor walks the
 * tree and indexes it by id; the checks that follow read those nodes and append to the caller's
 * violation list. Nodes point into the JSON document, so it has to outlive them. CheckSoldier goes
 * another way: it follows a template's animators to their controller files and looks for one event
 * there.
 */
#include "tools/validator/ContentStageRules.h"

#include <array>
#include <cmath>
#include <map>

#include <fmt/format.h>

namespace Korvane {

namespace {

using Json = nlohmann::json;
using Vec = std::array<double, 3>;

constexpr double kPi = 3.14159265358979323846;
// Tolerance for heights near y 0: a top at 0.005 counts as ground level, one at 0.02 does not.
constexpr double kEps = 0.01;

// An object's place in the world: position, yaw (degrees) and scale, composed down the tree.
struct Pose {
    Vec p{0, 0, 0};
    double yaw = 0;
    Vec s{1, 1, 1};

    // Scales first, then turns about y, then moves. With yaw 90 and unit scale the local point (0,
    // 0, 1) lands at p + (1, 0, 0), so positive yaw turns +z towards +x.
    Vec Apply(const Vec& local) const {  // local point to world
        const double a = yaw * kPi / 180.0;
        const double x = local[0] * s[0], y = local[1] * s[1], z = local[2] * s[2];
        return {p[0] + x * std::cos(a) + z * std::sin(a), p[1] + y, p[2] - x * std::sin(a) + z * std::cos(a)};
    }
    // Undoes Apply in the opposite order: subtract the position, turn back, divide by the scale.
    // With yaw 90 and p at the origin, (1, 0, 0) becomes (0, 0, 1) again. The two must keep the
    // same sign convention.
    Vec Local(const Vec& world) const {  // world point to local
        const double a = yaw * kPi / 180.0;
        const double dx = world[0] - p[0], dy = world[1] - p[1], dz = world[2] - p[2];
        return {(dx * std::cos(a) - dz * std::sin(a)) / s[0], dy / s[1], (dx * std::sin(a) + dz * std::cos(a)) / s[2]};
    }
};

// A missing key, a non-array or a wrong length gives the whole fallback, while a non-number
// replaces just its own element: [2, "x", 3] with fallback 1, 1, 1 reads as 2, 1, 3.
Vec Triple(const Json& o, const char* key, Vec fallback) {
    if (!o.contains(key) || !o[key].is_array() || o[key].size() != 3) return fallback;
    Vec v;
    for (int i = 0; i < 3; ++i) v[i] = o[key][i].is_number() ? o[key][i].get<double>() : fallback[i];
    return v;
}

struct Node {
    const Json* object;
    Pose pose;
};

// Every object of the scene by id, with its world pose.
void Collect(const Json& object, const Pose& parent, std::vector<Node>& nodes) {
    if (!object.is_object()) return;
    Pose pose;
    // The position goes through the parent's full pose, while yaw adds up and scale multiplies per
    // axis. An unturned parent at x 10 with scale 2 puts a child of local x 3 at world x 16.
    pose.p = parent.Apply(Triple(object, "position", {0, 0, 0}));
    pose.yaw = parent.yaw + Triple(object, "euler", {0, 0, 0})[1];
    const Vec s = Triple(object, "scale", {1, 1, 1});
    pose.s = {parent.s[0] * s[0], parent.s[1] * s[1], parent.s[2] * s[2]};
    nodes.push_back({&object, pose});
    if (object.contains("children") && object["children"].is_array())
        for (const Json& child : object["children"]) Collect(child, pose, nodes);
}

std::vector<const Json*> Components(const Json& object, const std::string& type) {
    std::vector<const Json*> found;
    if (object.contains("components") && object["components"].is_array())
        for (const Json& c : object["components"])
            if (c.is_object() && c.value("type", std::string()) == type) found.push_back(&c);
    return found;
}

std::string Where(const Json& object) {
    return fmt::format("object {} '{}'", object.value("id", 0), object.value("name", std::string()));
}

// -1 stands for "no usable reference"; ById then gives null unless an object really carries that
// id.
int RefId(const Json& ref) { return ref.is_object() && ref.contains("$ref") && ref["$ref"].is_number_integer() ? ref["$ref"].get<int>() : -1; }

class Scene {
public:
    Scene(const std::string& file, const Json& scene, std::vector<ContentViolation>& out) : m_file(file), m_out(out) {
        if (scene.contains("objects") && scene["objects"].is_array())
            for (const Json& o : scene["objects"]) Collect(o, Pose{}, m_nodes);
        // The index takes addresses of vector elements, so it is built after the last node is
        // added; a later push_back could move the nodes and leave it dangling. Of two objects with
        // one id, the later in walk order wins.
        for (const Node& n : m_nodes)
            if (n.object->contains("id") && (*n.object)["id"].is_number_integer()) m_byId[(*n.object)["id"].get<int>()] = &n;
    }

    void Report(const std::string& row, const std::string& column, const std::string& message) {
        m_out.push_back({"stage", m_file, row, column, message});
    }

    const Node* ById(int id) const {
        auto it = m_byId.find(id);
        return it == m_byId.end() ? nullptr : it->second;
    }

    // A box source (collider or navigation source) of `n` holding the world point `at` (x, z);
    // `top` gets its top's world height.
    static bool BoxOver(const Node& n, const Json& box, const Vec& at, double& top, double& bottom) {
        const Vec size = Triple(box, "size", {1, 1, 1}), center = Triple(box, "center", {0, 0, 0});
        // Moving the point into the box's own frame lets turned and scaled boxes use a plain axis
        // test. Its y does not matter, since x and z alone are compared.
        const Vec local = n.pose.Local({at[0], 0, at[2]});
        // The small margin keeps a point exactly on the edge inside despite rounding from the
        // rotation.
        if (std::abs(local[0] - center[0]) > size[0] / 2 + 1e-9 || std::abs(local[2] - center[2]) > size[2] / 2 + 1e-9)
            return false;
        // An unscaled box of height 1, centred on an object at y -0.5, gives top 0 and bottom -1.
        top = n.pose.Apply({center[0], center[1] + size[1] / 2, center[2]})[1];
        bottom = n.pose.Apply({center[0], center[1] - size[1] / 2, center[2]})[1];
        return true;
    }

    // Ground: a solid collider with its top at y 0 under the origin.
    void CheckGround() {
        // One fitting collider is enough, so the search returns at the first. Triggers are passed
        // over because they hold nothing up.
        for (const Node& n : m_nodes)
            for (const Json* c : Components(*n.object, "BoxCollider")) {
                double top = 0, bottom = 0;
                if (!c->value("isTrigger", false) && BoxOver(n, *c, {0, 0, 0}, top, bottom) && std::abs(top) < kEps) return;
            }
        Report("-", "BoxCollider", "no ground collider with its top at y 0 lies under the world origin");
    }

    // The origin must be on the walkable mesh: a failed random sample sends units there.
    void CheckNavOrigin() {
        // The loop goes on after a walkable source is found, because each blocking one still has
        // to be reported.
        bool walkable = false;
        for (const Node& n : m_nodes)
            for (const Json* src : Components(*n.object, "NavMeshSource")) {
                double top = 0, bottom = 0;
                if (!BoxOver(n, *src, {0, 0, 0}, top, bottom)) continue;
                const int area = src->value("area", 0);
                if (area == 0 && std::abs(top) < kEps) walkable = true;
                // Blocking means standing across ground level: a wall from y 0 to 3 is reported,
                // while a slab from 4 to 5 or a plate whose top is at 0 is not.
                if (area != 0 && bottom < kEps && top > kEps)
                    Report(Where(*n.object), "NavMeshSource", fmt::format("area {} covers the world origin", area));
            }
        if (!walkable) Report("-", "NavMeshSource", "no walkable navigation source (area 0) with its top at y 0 under the origin");
    }

    // Follows the references from producer to first phase to first batch, stopping where a link is
    // missing because the later rules would have nothing to test. Later phases and batches are not
    // looked at.
    void CheckProducer(const std::function<bool(int)>& isEnemy) {
        std::vector<const Node*> producers;
        for (const Node& n : m_nodes)
            if (!Components(*n.object, "EntityProducer").empty()) producers.push_back(&n);
        // With several producers the count is reported and the first in walk order is still
        // checked, so its own mistakes show in the same run.
        if (producers.size() != 1) {
            Report("-", "EntityProducer", fmt::format("a fight needs exactly one entity producer, found {}", producers.size()));
            if (producers.empty()) return;
        }
        const Json& producer = *Components(*producers[0]->object, "EntityProducer")[0];
        const std::string where = Where(*producers[0]->object);
        const Node* phase = producer.contains("phases") && producer["phases"].is_array() && !producer["phases"].empty()
                                ? ById(RefId(producer["phases"][0]))
                                : nullptr;
        const auto phaseComponents = phase ? Components(*phase->object, "ProducePhase") : std::vector<const Json*>{};
        // Covers an empty phase list, a reference that leads nowhere and an object without a
        // ProducePhase component.
        if (phaseComponents.empty()) {
            Report(where, "EntityProducer.phases", "the first phase is missing");
            return;
        }
        const Json& p = *phaseComponents[0];
        const Node* spawn = p.contains("phaseLocation") ? ById(RefId(p["phaseLocation"])) : nullptr;
        // Not a reason to stop: the record rules below still apply, and just the distance test is
        // skipped.
        if (!spawn) Report(Where(*phase->object), "ProducePhase.phaseLocation", "the player's spawn pose is missing");
        const Node* batch = p.contains("batchs") && p["batchs"].is_array() && !p["batchs"].empty() ? ById(RefId(p["batchs"][0])) : nullptr;
        if (!batch) {
            Report(Where(*phase->object), "ProducePhase.batchs", "the first batch is missing");
            return;
        }
        std::vector<Node> markers;
        Collect(*batch->object, Pose{}, markers);  // positions again below, from the scene's own walk
        int recorded = 0;
        for (const Node& local : markers) {
            // The walk started at the batch with an identity parent, so its poses lack the batch's
            // ancestors. The lookup by id fetches the node with the true world pose; markers
            // without an id are skipped.
            const Node* m = ById(local.object->value("id", -1));
            if (!m) continue;
            for (const Json* model : Components(*m->object, "ProduceModel")) {
                const int id = model->contains("ID") && (*model)["ID"].is_number_integer() ? (*model)["ID"].get<int>() : 0;
                const bool enemy = isEnemy(id);
                if (model->value("record", false)) {
                    // Non-enemies do not add to the count, so a batch that records nothing but
                    // rewards gets the "nothing recorded" report as well.
                    if (enemy) ++recorded;
                    else Report(Where(*m->object), "ProduceModel.record", fmt::format("{} is not an enemy; recording it can block the clear", id));
                }
                // A missing birthTime counts as 0 and thus as first wave. Enemies that are not
                // recorded are tested too.
                if (enemy && spawn && model->value("birthTime", 0.0) <= 0.0) {
                    // Distance on the ground plane, height ignored. A spawn at (0, -20) and an
                    // enemy at (12, -4) are 12 and 16 apart, so d is 20 and is reported; exactly
                    // 22 passes.
                    const double d = std::hypot(m->pose.p[0] - spawn->pose.p[0], m->pose.p[2] - spawn->pose.p[2]);
                    if (d < ContentStageRules::kFirstWaveDistance)
                        Report(Where(*m->object), "ProduceModel.birthTime",
                               fmt::format("a first-wave enemy {:.1f} units from the spawn pose (at least {}) sees the waiting car",
                                           d, ContentStageRules::kFirstWaveDistance));
                }
            }
        }
        if (recorded == 0) Report(Where(*batch->object), "ProduceModel.record", "nothing recorded: the batch ends, and wins, at once");
    }

    void CheckCamera() {
        // The tag and the Camera component must sit on the same object.
        for (const Node& n : m_nodes)
            if (n.object->value("tag", std::string()) == "MainCamera" && !Components(*n.object, "Camera").empty()) return;
        Report("-", "Camera", "no camera tagged \"MainCamera\"");
    }

private:
    std::string m_file;
    std::vector<ContentViolation>& m_out;
    std::vector<Node> m_nodes;
    std::map<int, const Node*> m_byId;
};

}  // namespace

void ContentStageRules::CheckFight(const std::string& file, const Json& scene, const std::function<bool(int)>& isEnemy,
                                   std::vector<ContentViolation>& out) {
    Scene s(file, scene, out);
    s.CheckCamera();
    s.CheckGround();
    s.CheckNavOrigin();
    s.CheckProducer(isEnemy);
}

// No navigation or producer rules here, since a rest stage has neither walls nor waves.
void ContentStageRules::CheckRest(const std::string& file, const Json& scene, std::vector<ContentViolation>& out) {
    Scene s(file, scene, out);
    s.CheckCamera();
    s.CheckGround();
}

void ContentStageRules::CheckSoldier(const ContentFiles& files, const std::string& templateAsset, const std::string& table,
                                     const std::string& row, std::vector<ContentViolation>& out) {
    // A missing asset gives null and broken JSON gives a discarded value instead of an exception;
    // both fail the is_object tests below.
    auto parse = [&](const std::string& asset) {
        const std::string* text = files.Find(asset);
        return text ? Json::parse(*text, nullptr, false) : Json();
    };
    const Json tmpl = parse(templateAsset);
    if (!tmpl.is_object()) return;  // templates are checked where they are loaded
    std::vector<Node> nodes;
    if (tmpl.contains("objects") && tmpl["objects"].is_array())
        for (const Json& o : tmpl["objects"]) Collect(o, Pose{}, nodes);
    for (const Node& n : nodes)
        for (const Json* animator : Components(*n.object, "Animator")) {
            if (!animator->contains("controller") || !(*animator)["controller"].contains("$asset")) continue;
            const Json controller = parse((*animator)["controller"]["$asset"].get<std::string>());
            if (!controller.is_object()) continue;
            // One matching event in any layer of any animator settles it. A controller that could
            // not be loaded is skipped, so a template with no other ends in the report below.
            for (const Json& layer : controller.value("layers", Json::array()))
                for (const Json& state : layer.value("states", Json::array())) {
                    if (state.value("name", std::string()) != "Attack") continue;
                    for (const Json& e : state.value("events", Json::array()))
                        if (e.value("method", std::string()) == "FightHit") return;
                }
        }
    out.push_back({"stage", table, row, "AssetName",
                   fmt::format("the soldier's template {} has no \"Attack\" state raising \"FightHit\": it never fires", templateAsset)});
}

}  // namespace Korvane
