/*
 * Turns a recipe into glTF text in stages: parts become triangles grouped by node and material,
 * each group's vertices go into one shared buffer, nodes are linked to their parents, and the
 * finished model is serialised. MeshBuilder supplies engine axes and sRGB colours, which are
 * converted on the way into the buffer. Nodes, meshes, materials and accessors refer to each other
 * by index, so the order of appending matters.
 */
#include "tools/modelgen/GltfWriter.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <sstream>
#include <utility>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "tools/modelgen/MeshBuilder.h"
#include "tools/modelgen/TinyGltf.h"

namespace korvane_modelgen {

namespace {

// glTF reads COLOR_0 as linear, while parts carry sRGB. Near black the curve is a straight line,
// above that a power: 0.5 takes the power branch and becomes about 0.214.
float ToLinear(float srgb) {
    return srgb <= 0.04045f ? srgb / 12.92f : std::pow((srgb + 0.055f) / 1.055f, 2.4f);
}

// Write gives each kind metallicFactor 0 and a white base colour, so these fields are all that
// tell two materials apart.
struct MaterialLook {
    const char* name;
    double roughness;
    bool unlit;
};

MaterialLook LookOf(MaterialKind kind) {
    switch (kind) {
        case MaterialKind::Paint: return {"Paint", 0.45, false};
        case MaterialKind::Matte: return {"Matte", 1.0, false};
        case MaterialKind::Metal: return {"Metal", 0.3, false};
        case MaterialKind::Glass: return {"Glass", 0.1, false};
        case MaterialKind::Glow: return {"Glow", 1.0, true};
    }
    return {"Paint", 0.45, false};
}

// Appends floats to the buffer as a new view and an accessor over it.
int AddFloats(tinygltf::Model& m, const std::vector<float>& values, int type, std::size_t count, int target) {
    auto& data = m.buffers[0].data;
    tinygltf::BufferView view;
    view.buffer = 0;
    // The offset is the buffer's size before it grows. Only floats are appended, so each view
    // starts on a multiple of 4 bytes, as float accessors need.
    view.byteOffset = data.size();
    view.byteLength = values.size() * sizeof(float);
    view.target = target;
    data.resize(data.size() + view.byteLength);
    std::memcpy(data.data() + view.byteOffset, values.data(), view.byteLength);
    m.bufferViews.push_back(view);
    tinygltf::Accessor a;
    a.bufferView = static_cast<int>(m.bufferViews.size() - 1);
    a.componentType = TINYGLTF_COMPONENT_TYPE_FLOAT;
    a.type = type;
    // Counts elements, not floats: one triangle of VEC3 positions is 9 floats and 36 bytes, but a
    // count of 3.
    a.count = count;
    m.accessors.push_back(a);
    return static_cast<int>(m.accessors.size() - 1);
}

}  // namespace

std::string GltfWriter::Write(const ModelRecipe& recipe) {
    // Group the triangles: nodes in order of first use, materials in a fixed order within each.
    std::vector<std::string> nodeOrder;
    std::map<std::string, std::map<MaterialKind, MeshData>> groups;
    for (const Part& part : recipe.parts) {
        // This test must come before groups[part.node] below, which creates the entry; after it,
        // no drawn node would be recorded.
        if (!groups.count(part.node)) nodeOrder.push_back(part.node);
        MeshData& data = groups[part.node][part.material];
        MeshBuilder(data).Add(part, part.transform);
    }
    // Declared nodes without parts still exist (a joint, an attach point), after the drawn ones.
    for (const auto& [name, position] : recipe.nodePositions)
        if (!groups.count(name)) {
            nodeOrder.push_back(name);
            groups[name];
        }
    std::map<std::string, int> nodeIndex;
    // A name's place here is also its index in m.nodes, because the loop below appends exactly one
    // node per name, drawn or not.
    for (std::size_t i = 0; i < nodeOrder.size(); ++i) nodeIndex[nodeOrder[i]] = static_cast<int>(i);

    tinygltf::Model m;
    m.asset.version = "2.0";
    m.asset.generator = "korvane modelgen";
    m.buffers.resize(1);
    std::map<MaterialKind, int> materials;
    tinygltf::Scene scene;
    for (const std::string& nodeName : nodeOrder) {
        tinygltf::Mesh mesh;
        mesh.name = nodeName;
        for (auto& [kind, data] : groups[nodeName]) {
            // A group is empty when Tri dropped its triangles as degenerate. Without the skip it
            // would get zero-length views and bounds still at 1e30.
            if (data.positions.empty()) continue;
            // Materials are shared between nodes: the first group of a kind creates one, later
            // groups reuse its index.
            if (!materials.count(kind)) {
                const MaterialLook look = LookOf(kind);
                tinygltf::Material material;
                material.name = look.name;
                material.pbrMetallicRoughness.baseColorFactor = {1, 1, 1, 1};
                material.pbrMetallicRoughness.metallicFactor = 0;
                material.pbrMetallicRoughness.roughnessFactor = look.roughness;
                if (look.unlit) {
                    material.extensions["KHR_materials_unlit"] = tinygltf::Value(tinygltf::Value::Object());
                    if (std::find(m.extensionsUsed.begin(), m.extensionsUsed.end(), "KHR_materials_unlit") ==
                        m.extensionsUsed.end())
                        m.extensionsUsed.push_back("KHR_materials_unlit");
                }
                materials[kind] = static_cast<int>(m.materials.size());
                m.materials.push_back(material);
            }
            // Out to glTF's axes: mirror x, and turn each triangle round to keep its front.
            const std::size_t n = data.positions.size();
            std::vector<float> positions, normals, colors;
            positions.reserve(n * 3);
            normals.reserve(n * 3);
            colors.reserve(n * 4);
            std::vector<double> lo(3, 1e30), hi(3, -1e30);
            for (std::size_t t = 0; t < n; t += 3)
                for (std::size_t k : {t, t + 2, t + 1}) {
                    const glm::vec3 p = data.positions[k];
                    const float gp[3] = {-p.x, p.y, p.z};
                    for (int c = 0; c < 3; ++c) {
                        positions.push_back(gp[c]);
                        // glTF requires bounds on POSITION; taking them from the converted floats
                        // makes them match the stored values exactly.
                        lo[c] = std::min(lo[c], static_cast<double>(gp[c]));
                        hi[c] = std::max(hi[c], static_cast<double>(gp[c]));
                    }
                    const glm::vec3 nn = data.normals[k];
                    normals.insert(normals.end(), {-nn.x, nn.y, nn.z});
                    const glm::vec4 c = data.colors[k];
                    // Alpha is not gamma-encoded, so it passes unchanged.
                    colors.insert(colors.end(), {ToLinear(c.r), ToLinear(c.g), ToLinear(c.b), c.a});
                }
            tinygltf::Primitive primitive;
            primitive.mode = TINYGLTF_MODE_TRIANGLES;
            primitive.material = materials[kind];
            primitive.attributes["POSITION"] = AddFloats(m, positions, TINYGLTF_TYPE_VEC3, n, TINYGLTF_TARGET_ARRAY_BUFFER);
            // back() is the POSITION accessor only until the next AddFloats call.
            m.accessors.back().minValues = lo;
            m.accessors.back().maxValues = hi;
            primitive.attributes["NORMAL"] = AddFloats(m, normals, TINYGLTF_TYPE_VEC3, n, TINYGLTF_TARGET_ARRAY_BUFFER);
            primitive.attributes["COLOR_0"] = AddFloats(m, colors, TINYGLTF_TYPE_VEC4, n, TINYGLTF_TARGET_ARRAY_BUFFER);
            mesh.primitives.push_back(std::move(primitive));
        }
        tinygltf::Node node;
        node.name = nodeName;
        // The parser leaves node positions out of the part transforms, so vertices are local to
        // their node and this offset places them. A node without a declared position keeps the
        // default translation.
        if (const auto it = recipe.nodePositions.find(nodeName); it != recipe.nodePositions.end())
            node.translation = {-static_cast<double>(it->second.x), it->second.y, it->second.z};
        if (!mesh.primitives.empty()) {
            node.mesh = static_cast<int>(m.meshes.size());
            m.meshes.push_back(std::move(mesh));
        }
        m.nodes.push_back(std::move(node));
    }
    // Children in node order below their parents; the rest are the scene's roots.
    for (std::size_t i = 0; i < nodeOrder.size(); ++i) {
        // The parser accepts only declared nodes as parents, and each declared node is in
        // nodeOrder, so at() finds it. A recipe built another way with an unknown parent would
        // throw here.
        const auto parent = recipe.nodeParents.find(nodeOrder[i]);
        if (parent == recipe.nodeParents.end())
            scene.nodes.push_back(static_cast<int>(i));
        else
            m.nodes[static_cast<std::size_t>(nodeIndex.at(parent->second))].children.push_back(static_cast<int>(i));
    }
    m.scenes.push_back(scene);
    m.defaultScene = 0;

    tinygltf::TinyGLTF writer;
    std::ostringstream out;
    // The flags ask for indented output, and for JSON rather than binary GLB.
    writer.WriteGltfSceneToStream(&m, out, true, false);
    return out.str();
}

}  // namespace korvane_modelgen
