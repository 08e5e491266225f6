#pragma once
// The model list: a JSON file describing every model as low-poly shapes.
//
//   {"palette": {"player": "#2F8CFF", ...},                colour names
//    "groups": {"wheels": [part, ...], ...},               part lists reused by "use"
//    "models": [{"name": "Car10001", "nodes": {"Turret": {"position": [x, y, z]}},
//                "parts": [part, ...]}]}
//
// A part is {"shape": ..., "position": [x, y, z], "rotation": [x, y, z] (Euler degrees, applied
// z, then x, then y), "scale": [x, y, z] (the size: every shape is one unit across), "color",
// "material", "node", "mirror", and the shape's own keys}, or {"use": "group", "position",
// "rotation", "scale", "mirror", "node", "color"} which places a group's parts as one. Shapes:
//   box       "taper": [x, z] (top face scale), "shear": [x, z] (top face shift)
//   bevel     a box with chamfered edges: "bevel" (absolute size, default 0.08), taper, shear
//   cylinder  axis y; "segments" (default 12), taper, shear
//   wheel     a cylinder along x; "segments"
//   cone      apex up; "segments"
//   sphere    an icosphere; "detail" (0..2, default 1), "jitter" (0..0.3: a rock's bumps)
//   wedge     a ramp rising towards -z (slope facing +z and up)
//   ring      a torus lying flat; "thickness" (tube radius, default 0.12), "segments", "sides"
// Materials: "paint" (default), "matte", "metal", "glass", "glow" (unlit). "mirror": true adds
// the part's mirror image across x = 0. Nodes are the model's named parts (default "Body"); a
// node listed under "nodes" sits at its position and its parts are placed relative to it. A node
// with "parent" hangs below that node, its position relative to it: articulated figures are
// node trees (hips, torso, arms, legs) that clips turn about each node's origin, their joint.
// Coordinates are the engine's: +x right, +y up, +z forward (the car's nose). Unknown keys
// are errors.

#include <map>
#include <string>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace korvane_modelgen {

enum class Shape { Box, Bevel, Cylinder, Wheel, Cone, Sphere, Wedge, Ring };
enum class MaterialKind { Paint, Matte, Metal, Glass, Glow };

struct Part {
    Shape shape = Shape::Box;
    glm::mat4 transform{1.f};  ///< unit shape -> node space
    glm::vec3 size{1.f};       ///< the scale, kept for sizes that must stay absolute (bevels)
    glm::vec4 color{1.f};      ///< sRGB
    MaterialKind material = MaterialKind::Paint;
    std::string node = "Body";
    float taper[2] = {1.f, 1.f};
    float shear[2] = {0.f, 0.f};
    float bevel = 0.08f;
    float thickness = 0.12f;
    float jitter = 0.f;
    int segments = 12;
    int sides = 6;
    int detail = 1;
};

struct ModelRecipe {
    std::string name;
    std::map<std::string, glm::vec3> nodePositions;
    std::map<std::string, std::string> nodeParents;  ///< node -> parent node (declared nodes only)
    std::vector<Part> parts;
};

class ModelList {
public:
    std::vector<ModelRecipe> models;

    /// False with "file: where: why" in `error`.
    static bool Load(const std::string& path, ModelList& out, std::string& error);
    static bool Parse(const std::string& text, const std::string& file, ModelList& out, std::string& error);
};

}  // namespace korvane_modelgen
