/*
 * Turns glTF bytes, as JSON or binary, into an engine Model. GltfReader::Read lets tinygltf parse
 * them, with file access redirected to the asset source, then builds textures, materials, meshes
 * and nodes in that order, because materials point at textures and node parts hold mesh and
 * material indices. Positions, normals and rotations are mirrored in x on the way. Broken
 * structure ends the read with an error and a null result, while an undecodable image or a
 * primitive that is not a triangle list only gives a warning.
 */
#include "engine/assets/GltfReader.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <fmt/format.h>

#include "engine/assets/AssetName.h"
#include "engine/assets/IAssetSource.h"
#include "engine/assets/TinyGltf.h"
#include "engine/core/LoadReport.h"

namespace eng {

namespace {

// Files beside the model come through the asset source; tinygltf asks by joined path.
struct SourceFs {
    const IAssetSource& source;
};

bool SourceFileExists(const std::string& path, void* user) {
    std::string error;
    // The name is validated before the source is asked, so a buffer named "../x.bin" counts as a
    // missing file whatever the source would say.
    return AssetName::Validate(path, error) && static_cast<SourceFs*>(user)->source.Exists(path);
}

// Paths are asset names here, so nothing such as a home folder or an environment variable is
// expanded.
std::string SourceExpandPath(const std::string& path, void*) { return path; }

bool SourceReadFile(std::vector<unsigned char>* out, std::string* err, const std::string& path, void* user) {
    std::string text, error;
    if (!static_cast<SourceFs*>(user)->source.ReadText(path, text, error)) {
        // Appended, not assigned, since tinygltf gathers several messages in one string; Read
        // trims the final line break.
        if (err) *err += error + "\n";
        return false;
    }
    out->assign(text.begin(), text.end());
    return true;
}

// tinygltf's callback set includes a writer; this one fails, so loading a model cannot create
// files.
bool RefuseWrite(std::string* err, const std::string&, const std::vector<unsigned char>&, void*) {
    if (err) *err += "models are read-only\n";
    return false;
}

// Standard sRGB encoding, with a linear piece near black. A linear 0.5 becomes about 0.735 and
// 0.002 becomes about 0.026. Input is clamped first, so anything brighter than 1 ends up as 1.
float ToSrgb(double linear) {
    const double c = std::clamp(linear, 0.0, 1.0);
    return static_cast<float>(c <= 0.0031308 ? c * 12.92 : 1.055 * std::pow(c, 1.0 / 2.4) - 0.055);
}

// Alpha is coverage, not light, so it is clamped but not encoded.
Color SrgbFromLinear(double r, double g, double b, double a) {
    return {ToSrgb(r), ToSrgb(g), ToSrgb(b), static_cast<float>(std::clamp(a, 0.0, 1.0))};
}

// Reads an accessor as floats (normalised integers scaled to [0, 1] / [-1, 1]) after checking
// that every element lies inside its buffer view and buffer.
class AccessorReader {
public:
    AccessorReader(const tinygltf::Model& gltf, std::string& why) : m_gltf(gltf), m_why(why) {}

    // `types` lists the element types the caller accepts, and `components` reports which one was
    // found, for example 3 or 4 for colours. On failure `out` may be partly filled and the reason
    // is in `why`.
    bool Floats(int index, std::initializer_list<int> types, std::vector<float>& out, int& components) {
        const tinygltf::Accessor* accessor = Locate(index);
        if (!accessor) return false;
        if (std::find(types.begin(), types.end(), accessor->type) == types.end())
            return Fail(fmt::format("accessor {} has the wrong element type", index));
        components = tinygltf::GetNumComponentsInType(static_cast<uint32_t>(accessor->type));
        const int ct = accessor->componentType;
        // Plain integers carry no scale for turning them into fractions, so they are refused
        // unless marked as normalised.
        if (ct != TINYGLTF_COMPONENT_TYPE_FLOAT && !accessor->normalized)
            return Fail(fmt::format("accessor {} must hold floats or normalised integers", index));
        // Locate has already limited the count to what the buffer really holds, so a false count
        // in the file cannot cause a huge allocation.
        out.resize(accessor->count * static_cast<std::size_t>(components));
        for (std::size_t i = 0; i < accessor->count; ++i) {
            const unsigned char* element = m_base + i * m_stride;
            for (int c = 0; c < components; ++c) {
                float v = 0;
                switch (ct) {
                    // Copied byte by byte because offsets and strides from the file need not be
                    // aligned for a float.
                    case TINYGLTF_COMPONENT_TYPE_FLOAT: std::memcpy(&v, element + c * 4, 4); break;
                    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: v = element[c] / 255.f; break;
                    case TINYGLTF_COMPONENT_TYPE_BYTE:
                        // The signed range is lopsided: -128 / 127 is about -1.008, so it is
                        // raised to -1. The 16-bit case below does the same for -32768.
                        v = std::max(static_cast<signed char>(element[c]) / 127.f, -1.f);
                        break;
                    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
                        uint16_t s;
                        std::memcpy(&s, element + c * 2, 2);
                        v = s / 65535.f;
                        break;
                    }
                    case TINYGLTF_COMPONENT_TYPE_SHORT: {
                        int16_t s;
                        std::memcpy(&s, element + c * 2, 2);
                        v = std::max(s / 32767.f, -1.f);
                        break;
                    }
                    default: return Fail(fmt::format("accessor {} has an unsupported component type", index));
                }
                // Only float data can fail this; the integer cases always give finite values.
                if (!std::isfinite(v)) return Fail(fmt::format("accessor {} holds a value that is not finite", index));
                out[i * components + c] = v;
            }
        }
        return true;
    }

    // Unlike Floats, this reads the stored integers as they are, without scaling, and takes only
    // the three unsigned types.
    bool Indices(int index, std::vector<int>& out) {
        const tinygltf::Accessor* accessor = Locate(index);
        if (!accessor) return false;
        if (accessor->type != TINYGLTF_TYPE_SCALAR) return Fail(fmt::format("index accessor {} is not scalar", index));
        out.resize(accessor->count);
        for (std::size_t i = 0; i < accessor->count; ++i) {
            const unsigned char* element = m_base + i * m_stride;
            uint32_t v = 0;
            switch (accessor->componentType) {
                case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: v = element[0]; break;
                case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
                    uint16_t s;
                    std::memcpy(&s, element, 2);
                    v = s;
                    break;
                }
                case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: std::memcpy(&v, element, 4); break;
                default: return Fail(fmt::format("index accessor {} must hold unsigned integers", index));
            }
            // Mesh triangles are stored as int, so a value above 2147483647 would turn negative in
            // the cast below. The vertex count is not compared here.
            if (v > static_cast<uint32_t>(std::numeric_limits<int>::max()))
                return Fail(fmt::format("index accessor {} holds an index out of range", index));
            out[i] = static_cast<int>(v);
        }
        return true;
    }

    std::size_t Count(int index) const { return m_gltf.accessors[static_cast<std::size_t>(index)].count; }

private:
    bool Fail(std::string why) {
        m_why = std::move(why);
        return false;
    }

    // Besides returning the accessor, this sets m_base and m_stride, which the read loops use;
    // they describe only the accessor located last. Failures use the comma operator to record the
    // reason and still return null.
    const tinygltf::Accessor* Locate(int index) {
        if (index < 0 || index >= static_cast<int>(m_gltf.accessors.size()))
            return Fail(fmt::format("accessor {} does not exist", index)), nullptr;
        const tinygltf::Accessor& a = m_gltf.accessors[static_cast<std::size_t>(index)];
        if (a.sparse.isSparse) return Fail(fmt::format("accessor {} is sparse (not supported)", index)), nullptr;
        if (a.bufferView < 0 || a.bufferView >= static_cast<int>(m_gltf.bufferViews.size()))
            return Fail(fmt::format("accessor {} has no buffer view", index)), nullptr;
        const tinygltf::BufferView& view = m_gltf.bufferViews[static_cast<std::size_t>(a.bufferView)];
        if (view.buffer < 0 || view.buffer >= static_cast<int>(m_gltf.buffers.size()))
            return Fail(fmt::format("buffer view {} names no buffer", a.bufferView)), nullptr;
        const std::vector<unsigned char>& data = m_gltf.buffers[static_cast<std::size_t>(view.buffer)].data;
        const int componentSize = tinygltf::GetComponentSizeInBytes(static_cast<uint32_t>(a.componentType));
        const int components = tinygltf::GetNumComponentsInType(static_cast<uint32_t>(a.type));
        if (componentSize <= 0 || components <= 0)
            return Fail(fmt::format("accessor {} has an unknown component or element type", index)), nullptr;
        const std::size_t elementSize = static_cast<std::size_t>(componentSize) * static_cast<std::size_t>(components);
        // A stride of 0 means tightly packed: three floats then step 12 bytes.
        m_stride = view.byteStride ? view.byteStride : elementSize;
        if (m_stride < elementSize) return Fail(fmt::format("buffer view {} has a stride below its element size", a.bufferView)), nullptr;
        // Everything in 64-bit sizes, each step checked, so huge counts cannot wrap around.
        const std::size_t viewEnd = view.byteOffset + view.byteLength;
        if (viewEnd < view.byteOffset || viewEnd > data.size())
            return Fail(fmt::format("buffer view {} runs past the end of its buffer", a.bufferView)), nullptr;
        if (a.count > 0) {
            // The offset is compared before subtracting, because an unsigned difference would wrap
            // to a huge size.
            const std::size_t room = a.byteOffset <= view.byteLength ? view.byteLength - a.byteOffset : 0;
            // The last element needs only its own size, not a whole stride. With a view of 100
            // bytes, offset 4, stride 16 and 12-byte elements, room is 96 and (96 - 12) / 16 is 5,
            // so 6 elements fit, the last ending at byte 96. Dividing avoids a product that could
            // overflow.
            if (room < elementSize || (a.count - 1) > (room - elementSize) / m_stride)
                return Fail(fmt::format("accessor {} runs past the end of its buffer view", index)), nullptr;
        }
        m_base = data.data() + view.byteOffset + a.byteOffset;
        return &a;
    }

    const tinygltf::Model& m_gltf;
    std::string& m_why;
    const unsigned char* m_base = nullptr;
    std::size_t m_stride = 0;
};

// glTF is right-handed with +x to the model's left; the engine is left-handed with +x right.
Vector3 Mirror(const float* v) { return {-v[0], v[1], v[2]}; }

// Fills an empty mesh from one primitive. Positions come first because their number sets the
// length the other attributes must match; `values` and `n` are scratch space reused for each
// attribute.
bool BuildMesh(const tinygltf::Model& gltf, const tinygltf::Primitive& primitive, Mesh& mesh, std::string& why) {
    AccessorReader reader(gltf, why);
    const auto position = primitive.attributes.find("POSITION");
    if (position == primitive.attributes.end()) return why = "a primitive has no POSITION", false;
    std::vector<float> values;
    int n = 0;
    if (!reader.Floats(position->second, {TINYGLTF_TYPE_VEC3}, values, n)) return false;
    const std::size_t count = values.size() / 3;
    mesh.vertices.resize(count);
    for (std::size_t i = 0; i < count; ++i) mesh.vertices[i] = Mirror(&values[i * 3]);

    // A missing attribute counts as success and leaves its mesh array empty; one that is present
    // but wrong fails the mesh. `store` runs only once the element count matches, and reads
    // `values` and `n` through its captures.
    auto optional = [&](const char* attribute, std::initializer_list<int> types, auto&& store) {
        const auto it = primitive.attributes.find(attribute);
        if (it == primitive.attributes.end()) return true;
        if (!reader.Floats(it->second, types, values, n)) return false;
        // Three floats per normal and 24 positions need 72 values; any other number would pair
        // data with the wrong vertices.
        if (values.size() / static_cast<std::size_t>(n) != count)
            return why = fmt::format("{} has {} elements for {} positions", attribute, values.size() / n, count), false;
        store();
        return true;
    };
    if (!optional("NORMAL", {TINYGLTF_TYPE_VEC3}, [&] {
            mesh.normals.resize(count);
            // Normals are brought to unit length again, since quantised data is seldom exactly
            // that long.
            for (std::size_t i = 0; i < count; ++i) mesh.normals[i] = Mirror(&values[i * 3]).Normalized();
        }))
        return false;
    if (!optional("TEXCOORD_0", {TINYGLTF_TYPE_VEC2}, [&] {
            mesh.uv.resize(count);
            for (std::size_t i = 0; i < count; ++i) mesh.uv[i] = {values[i * 2], values[i * 2 + 1]};
        }))
        return false;
    if (!optional("COLOR_0", {TINYGLTF_TYPE_VEC3, TINYGLTF_TYPE_VEC4}, [&] {
            mesh.colors.resize(count);
            for (std::size_t i = 0; i < count; ++i) {
                // The step is 3 or 4 floats, depending on what Floats found; colours without alpha
                // become opaque.
                const float* c = &values[i * static_cast<std::size_t>(n)];
                mesh.colors[i] = SrgbFromLinear(c[0], c[1], c[2], n == 4 ? c[3] : 1.0);
            }
        }))
        return false;

    if (primitive.indices >= 0) {
        if (!reader.Indices(primitive.indices, mesh.triangles)) return false;
    } else {
        mesh.triangles.resize(count);
        // Without an index list the vertices are used in order: 0, 1, 2 is the first triangle, 3,
        // 4, 5 the second.
        for (std::size_t i = 0; i < count; ++i) mesh.triangles[i] = static_cast<int>(i);
    }
    // Checked before the winding swap, so the swap covers complete triangles and leaves no loose
    // indices at the end.
    if (mesh.triangles.size() % 3 != 0) return why = "the triangle list is not a multiple of three", false;
    // Mirroring turned the winding round: the engine's front faces are clockwise.
    for (std::size_t i = 0; i + 2 < mesh.triangles.size(); i += 3) std::swap(mesh.triangles[i + 1], mesh.triangles[i + 2]);
    // Validation comes before the two calculations, so they run only on a mesh that passed.
    // Normals are computed only when the file supplied none.
    if (!mesh.Validate(&why)) return false;
    if (mesh.normals.empty()) mesh.RecalculateNormals();
    mesh.RecalculateBounds();
    return true;
}

std::unique_ptr<Texture2D> BuildTexture(const tinygltf::Image& image, const std::string& name) {
    const int w = image.width, h = image.height;
    // Accepts just 8-bit RGBA of exactly the stated size: a 2 by 2 image must hold 16 bytes. The
    // product is taken in size_t, so large dimensions do not overflow int.
    if (w <= 0 || h <= 0 || image.component != 4 || image.bits != 8 ||
        image.image.size() != static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4)
        return nullptr;
    // glTF's v = 0 is the image's top row, which is the first row decoded: kept as row 0, the
    // engine's v = 0, so texture coordinates pass through unchanged.
    auto texture = std::make_unique<Texture2D>(w, h, image.image, name);
    return texture->IsValid() ? std::move(texture) : nullptr;
}

// Expects `model` to hold its textures already. The material receives a bare pointer to one of
// them, so it must not outlive that model's textures.
bool BuildMaterial(const tinygltf::Model& gltf, const tinygltf::Material& in, const Model& model, Material& out,
                   std::string& why) {
    const auto& pbr = in.pbrMetallicRoughness;
    if (pbr.baseColorFactor.size() == 4)
        out.color = SrgbFromLinear(pbr.baseColorFactor[0], pbr.baseColorFactor[1], pbr.baseColorFactor[2],
                                   pbr.baseColorFactor[3]);
    if (in.emissiveFactor.size() == 3)
        out.emission = SrgbFromLinear(in.emissiveFactor[0], in.emissiveFactor[1], in.emissiveFactor[2], 1.0);
    // Smoothness is the complement of roughness: 0.25 becomes 0.75.
    out.smoothness = static_cast<float>(std::clamp(1.0 - pbr.roughnessFactor, 0.0, 1.0));
    const bool unlit = in.extensions.count("KHR_materials_unlit") > 0;
    // Blending wins over unlit, so a material marked as both becomes Transparent. When neither
    // applies, the shader keeps the value it was created with.
    if (in.alphaMode == "BLEND") out.shader = ShaderKind::Transparent;
    else if (unlit) out.shader = ShaderKind::Unlit;
    if (pbr.baseColorTexture.index >= 0) {
        const auto t = static_cast<std::size_t>(pbr.baseColorTexture.index);
        if (t >= gltf.textures.size()) return why = fmt::format("texture {} does not exist", t), false;
        // Two lookups: the material names a texture, and the texture names an image, which is the
        // index into model.textures. A null slot there was only a warning when the image was
        // built, but becomes an error once a material's base colour needs it.
        const int source = gltf.textures[t].source;
        if (source < 0 || source >= static_cast<int>(model.textures.size()) || !model.textures[static_cast<std::size_t>(source)])
            return why = fmt::format("texture {} has no usable image", t), false;
        out.mainTexture = model.textures[static_cast<std::size_t>(source)].get();
    }
    return true;
}

// A matrix takes precedence, and the separate translation, rotation and scale are then not read.
// Parts the file leaves out keep the node's initial values.
void ReadTransform(const tinygltf::Node& node, Model::Node& out) {
    auto f = [](double v) { return static_cast<float>(v); };
    if (node.matrix.size() == 16) {
        // Column-major: translation in the last column, and (no shear) scale as column lengths.
        const auto& m = node.matrix;
        Vector3 columns[3];
        // Each column takes four entries, so column 1 starts at m[4]; the fourth entry of each is
        // the bottom row and is not used.
        for (int c = 0; c < 3; ++c) columns[c] = {f(m[c * 4]), f(m[c * 4 + 1]), f(m[c * 4 + 2])};
        float scale[3];
        for (int c = 0; c < 3; ++c) scale[c] = columns[c].Magnitude();
        const float t[3] = {f(m[12]), f(m[13]), f(m[14])};
        out.position = Mirror(t);
        // Scale is a length along an axis, so mirroring x does not change it.
        out.scale = {scale[0], scale[1], scale[2]};
        // The rotation from the normalised columns (Shepperd's method), then mirrored like TRS.
        float r[3][3];
        for (int c = 0; c < 3; ++c) {
            // A column of length zero has no direction, and dividing by it would give NaN; a zero
            // column is used instead.
            const Vector3 col = scale[c] > 0 ? columns[c] / scale[c] : Vector3::Zero();
            r[0][c] = col.x;
            r[1][c] = col.y;
            r[2][c] = col.z;
        }
        Quaternion q;
        // The branch is chosen by the trace or the largest diagonal entry, so that `s`, the
        // divisor, stays well away from zero. For the identity the trace is 3, s is 4, and w is 1.
        // For a half turn about x the diagonal is 1, -1, -1, so the second branch gives s = 4, x =
        // 1, w = 0.
        const float trace = r[0][0] + r[1][1] + r[2][2];
        if (trace > 0) {
            const float s = std::sqrt(trace + 1.f) * 2.f;
            q = {(r[2][1] - r[1][2]) / s, (r[0][2] - r[2][0]) / s, (r[1][0] - r[0][1]) / s, 0.25f * s};
        } else if (r[0][0] > r[1][1] && r[0][0] > r[2][2]) {
            const float s = std::sqrt(1.f + r[0][0] - r[1][1] - r[2][2]) * 2.f;
            q = {0.25f * s, (r[0][1] + r[1][0]) / s, (r[0][2] + r[2][0]) / s, (r[2][1] - r[1][2]) / s};
        } else if (r[1][1] > r[2][2]) {
            const float s = std::sqrt(1.f + r[1][1] - r[0][0] - r[2][2]) * 2.f;
            q = {(r[0][1] + r[1][0]) / s, 0.25f * s, (r[1][2] + r[2][1]) / s, (r[0][2] - r[2][0]) / s};
        } else {
            const float s = std::sqrt(1.f + r[2][2] - r[0][0] - r[1][1]) * 2.f;
            q = {(r[0][2] + r[2][0]) / s, (r[1][2] + r[2][1]) / s, 0.25f * s, (r[1][0] - r[0][1]) / s};
        }
        // A quarter turn about y, roughly (0, 0.707, 0, 0.707), becomes (0, -0.707, 0, 0.707). If
        // w is not finite, as with infinite matrix entries, the rotation falls back to identity.
        out.rotation = std::isfinite(q.w) ? Quaternion{q.x, -q.y, -q.z, q.w} : Quaternion::Identity();
        return;
    }
    if (node.translation.size() == 3) {
        const float t[3] = {f(node.translation[0]), f(node.translation[1]), f(node.translation[2])};
        out.position = Mirror(t);
    }
    if (node.rotation.size() == 4)  // mirroring x keeps the x part and flips y and z
        out.rotation = {f(node.rotation[0]), -f(node.rotation[1]), -f(node.rotation[2]), f(node.rotation[3])};
    if (node.scale.size() == 3) out.scale = {f(node.scale[0]), f(node.scale[1]), f(node.scale[2])};
}

// Tested after conversion, because a finite double in the file can still be too large for a float.
bool Finite(const Model::Node& n) {
    const float v[] = {n.position.x, n.position.y, n.position.z, n.rotation.x, n.rotation.y,
                       n.rotation.z, n.rotation.w, n.scale.x,    n.scale.y,    n.scale.z};
    return std::all_of(std::begin(v), std::end(v), [](float x) { return std::isfinite(x); });
}

}  // namespace

std::unique_ptr<Model> GltfReader::Read(const std::string& name, std::string_view bytes, const IAssetSource& source,
                                        LoadReport& report) {
    tinygltf::TinyGLTF parser;
    // The parser keeps only a pointer to this, so it must stay alive until loading has finished.
    SourceFs fs{source};
    parser.SetFsCallbacks({SourceFileExists, SourceExpandPath, SourceReadFile, RefuseWrite, &fs});
    const std::string_view fileName = AssetName::FileName(name);
    // For "Models/Cart.glb" the file name is "Cart.glb", the folder "Models/" and the base
    // directory "Models". tinygltf joins that base with the names of files the model refers to,
    // which gives asset names again. A name without a folder has an empty base.
    const std::string folder = name.substr(0, name.size() - fileName.size());
    const std::string baseDir = folder.empty() ? std::string() : folder.substr(0, folder.size() - 1);
    // tinygltf takes the length as an unsigned int, so a larger size would be cut short by the
    // cast below.
    if (bytes.size() > std::numeric_limits<unsigned int>::max()) {
        report.Error(name, {}, "file too large");
        return nullptr;
    }
    tinygltf::Model gltf;
    std::string err, warn;
    const auto size = static_cast<unsigned int>(bytes.size());
    // The format is decided by the four bytes that open a binary glTF file, not by the name's
    // extension.
    const bool binary = bytes.size() >= 4 && bytes.substr(0, 4) == "glTF";
    const bool ok = binary ? parser.LoadBinaryFromMemory(&gltf, &err, &warn,
                                                         reinterpret_cast<const unsigned char*>(bytes.data()), size, baseDir)
                           : parser.LoadASCIIFromString(&gltf, &err, &warn, bytes.data(), size, baseDir);
    auto trimmed = [](std::string s) {
        while (!s.empty() && (s.back() == '\n' || s.back() == '\r')) s.pop_back();
        return s;
    };
    // Reported before the result is checked, so warnings survive a failed parse too.
    if (!warn.empty()) report.Warning(name, {}, trimmed(warn));
    if (!ok) {
        report.Error(name, {}, err.empty() ? "not a glTF 2.0 file" : trimmed(err));
        return nullptr;
    }

    auto model = std::make_unique<Model>(std::string(fileName));
    model->SetPath(name);
    std::string why;
    for (std::size_t i = 0; i < gltf.images.size(); ++i) {
        const std::string label = gltf.images[i].name.empty() ? fmt::format("image {}", i) : gltf.images[i].name;
        auto texture = BuildTexture(gltf.images[i], label);
        if (!texture) report.Warning(name, fmt::format("images[{}]", i), "not an 8-bit image that could be decoded");
        // A failed image still takes a slot, as null, so that a glTF image index is also an index
        // into model->textures.
        model->textures.push_back(std::move(texture));
    }
    for (std::size_t i = 0; i < gltf.materials.size(); ++i) {
        const auto& in = gltf.materials[i];
        auto material = std::make_unique<Material>(in.name.empty() ? fmt::format("Material {}", i) : in.name);
        // The model's textures are complete by now, which the lookup inside relies on.
        if (!BuildMaterial(gltf, in, *model, *material, why)) {
            report.Error(name, fmt::format("materials[{}]", i), why);
            return nullptr;
        }
        model->materials.push_back(std::move(material));
    }
    // Each glTF mesh becomes one engine mesh per primitive; nodes that share a glTF mesh share them.
    std::vector<std::vector<Model::Part>> partsOfMesh(gltf.meshes.size());
    for (std::size_t m = 0; m < gltf.meshes.size(); ++m) {
        const auto& in = gltf.meshes[m];
        for (std::size_t p = 0; p < in.primitives.size(); ++p) {
            const auto& primitive = in.primitives[p];
            const std::string where = fmt::format("meshes[{}].primitives[{}]", m, p);
            // Triangles are glTF's default mode, so an unset -1 is accepted as well.
            if (primitive.mode != TINYGLTF_MODE_TRIANGLES && primitive.mode != -1) {
                report.Warning(name, where, "not a triangle list (skipped)");
                continue;
            }
            // Only indices that are too high fail; a primitive without a material has -1, which is
            // passed on in its part.
            if (primitive.material >= static_cast<int>(model->materials.size())) {
                report.Error(name, where, fmt::format("material {} does not exist", primitive.material));
                return nullptr;
            }
            std::string meshName = in.name.empty() ? fmt::format("Mesh {}", m) : in.name;
            // A mesh "Body" with two primitives gives "Body#0" and "Body#1"; a single one keeps
            // the plain name.
            if (in.primitives.size() > 1) meshName += fmt::format("#{}", p);
            auto mesh = std::make_unique<Mesh>(meshName);
            if (!BuildMesh(gltf, primitive, *mesh, why)) {
                report.Error(name, where, why);
                return nullptr;
            }
            // The size before the push below is the index the new mesh will have. The primitive's
            // own number would not do, since skipped primitives add no mesh and all glTF meshes
            // share this list.
            partsOfMesh[m].push_back({static_cast<int>(model->meshes.size()), primitive.material});
            model->meshes.push_back(std::move(mesh));
        }
    }

    const std::size_t nodeCount = gltf.nodes.size();
    // Holds each node's parent, with -1 for none; it serves the checks below and is not stored in
    // the model.
    std::vector<int> parent(nodeCount, -1);
    model->nodes.resize(nodeCount);
    for (std::size_t i = 0; i < nodeCount; ++i) {
        const auto& in = gltf.nodes[i];
        Model::Node& node = model->nodes[i];
        node.name = in.name.empty() ? fmt::format("Node {}", i) : in.name;
        ReadTransform(in, node);
        if (!Finite(node)) {
            report.Error(name, fmt::format("nodes[{}]", i), "transform is not finite");
            return nullptr;
        }
        if (in.mesh >= static_cast<int>(gltf.meshes.size())) {
            report.Error(name, fmt::format("nodes[{}].mesh", i), fmt::format("mesh {} does not exist", in.mesh));
            return nullptr;
        }
        // The node copies the list of indices, not the meshes, so nodes naming the same glTF mesh
        // refer to the same engine meshes.
        if (in.mesh >= 0) node.parts = partsOfMesh[static_cast<std::size_t>(in.mesh)];
        for (int child : in.children) {
            // The range tests come first because they guard the lookup in `parent`. A child listed
            // twice by one node is refused too, since the first mention already set its parent.
            if (child < 0 || static_cast<std::size_t>(child) >= nodeCount || parent[static_cast<std::size_t>(child)] != -1 ||
                static_cast<std::size_t>(child) == i) {
                report.Error(name, fmt::format("nodes[{}].children", i),
                             fmt::format("node {} does not exist or already has a parent", child));
                return nullptr;
            }
            parent[static_cast<std::size_t>(child)] = static_cast<int>(i);
            node.children.push_back(child);
        }
    }
    // The roots: the default scene's nodes (else the first scene's, else every parentless node).
    std::vector<int> roots;
    // -1 means the file has no scene at all, which leads to the search for parentless nodes below.
    const int scene = gltf.defaultScene >= 0 ? gltf.defaultScene : (gltf.scenes.empty() ? -1 : 0);
    if (scene >= static_cast<int>(gltf.scenes.size())) {
        report.Error(name, "scene", fmt::format("scene {} does not exist", scene));
        return nullptr;
    }
    if (scene >= 0) {
        roots = gltf.scenes[static_cast<std::size_t>(scene)].nodes;
    } else {
        for (std::size_t i = 0; i < nodeCount; ++i)
            if (parent[i] == -1) roots.push_back(static_cast<int>(i));
    }
    // Walk down from the roots: with one parent each, a node met twice is a root listed twice,
    // which a hierarchy of scene objects cannot hold.
    std::vector<bool> seen(nodeCount, false);
    std::vector<int> stack;
    for (int root : roots) {
        // Nodes that form a loop, such as 0 under 1 and 1 under 0, all have parents; refusing
        // parented roots therefore keeps the walk out of loops. Nodes that no root leads to stay
        // in the model unvisited.
        if (root < 0 || static_cast<std::size_t>(root) >= nodeCount || parent[static_cast<std::size_t>(root)] != -1) {
            report.Error(name, "scenes", fmt::format("node {} cannot be a root", root));
            return nullptr;
        }
        stack.push_back(root);
        // An explicit stack lets a very deep chain of nodes pass without deep recursion.
        while (!stack.empty()) {
            const auto n = static_cast<std::size_t>(stack.back());
            stack.pop_back();
            // With roots 2 and 2, the first walk marks node 2 and the second stops here.
            if (seen[n]) {
                report.Error(name, fmt::format("nodes[{}]", n), "the node is reached twice from the scene's roots");
                return nullptr;
            }
            seen[n] = true;
            // Children come off the stack in reverse, which does not matter: the walk only marks
            // nodes, and their child lists keep the file's order.
            for (int child : model->nodes[n].children) stack.push_back(child);
        }
    }
    // Handed over only after the walk has accepted each root.
    model->roots = std::move(roots);
    return model;
}

}  // namespace eng
