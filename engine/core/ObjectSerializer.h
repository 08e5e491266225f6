#pragma once
// Scene objects <-> the JSON of scenes, templates and clones (one schema for all three).
//
//   {"format": "scene/1" | "template/1", "name": ..., "objects": [ object, ... ]}
//   object = {"id": 10, "name": "Phase0", "tag": "Untagged", "layer": "Default", "active": true,
//             "position": [x,y,z], "euler": [x,y,z], "scale": [x,y,z],      (local pose)
//             "components": [{"type": "ProducePhase", "enabled": true, <fields>...}],
//             "children": [ object, ... ]}
//          | {"id": 40, "template": "path.tmpl.json", <name/tag/layer/active/pose>,
//             "overrides": {"Crate/Child/ComponentType": {<fields>, "enabled": false}},
//             "children": [ extra objects ]}
//
// Reading runs in passes so that references work in any direction and no hook sees a half-
// built object: (1) every object and component is created, the roots of the read held
// inactive, and ids recorded; (2) component fields are read, references resolved against the
// ids of the same file; template overrides are applied; (3) the roots get their own active
// flags back, which runs Awake then OnEnable in document order (in a scene not yet activated,
// that waits for Scene::Activate). A nested template has its own id space; the ids and
// references of its overrides belong to the file that nests it. Override keys name an object
// by a slash path from the template root (the root's own name first; it may be left out) and
// end in a component type name.
//
// Problems are reported with the file and JSON path and skipped: an unknown component type
// drops that component, a bad field keeps its default, a missing template drops that object.
// The Transform is implicit (its pose is the object's "position"/"euler"/"scale"); a Transform
// subtype is listed as a component and replaces it.

#include <vector>

#include <nlohmann/json.hpp>

namespace eng {

class GameObject;
class ReadContext;
class Scene;
class Transform;
class WriteContext;
class LoadReport;

class ObjectSerializer {
public:
    /// Node of `root` and its subtree. Ids are given (pre-order) to the whole subtree first,
    /// so references inside it are written in either direction.
    static nlohmann::json WriteObject(const GameObject& root, WriteContext& ctx);
    /// {"format": "template/1", "objects": [root]}.
    static nlohmann::json WriteTemplate(const GameObject& root, LoadReport* report = nullptr);
    /// {"format": "scene/1", "name": ..., "objects": [roots]}.
    static nlohmann::json WriteScene(const Scene& scene, LoadReport* report = nullptr);

    /// Builds every object of `document["objects"]` as the last children of `parent`, or as
    /// roots of the current world's active scene. Returns the roots built (failed ones left out).
    static std::vector<GameObject*> Instantiate(const nlohmann::json& document, ReadContext& ctx,
                                                Transform* parent = nullptr);

    /// Checks "format" (must equal `format` when present) and that "objects" is an array;
    /// `singleRoot` also requires exactly one object. False after reporting.
    [[nodiscard]] static bool CheckDocument(const nlohmann::json& document, const char* format, bool singleRoot, ReadContext& ctx);

    /// Deepest "children" nesting read. [Limit: 256 levels]
    static constexpr int MaxDepth = 256;
};

}  // namespace eng
