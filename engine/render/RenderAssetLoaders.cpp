/*
 * Supplies the loaders that turn file bytes into textures, sprites, materials and meshes, and
 * registers them with an AssetCache by type. Each loader reports problems to the LoadReport under
 * the asset's name and returns null when it has nothing usable. Images go through
 * ImageFile::Decode; materials and meshes are JSON documents checked for their format tag and then
 * read field by field through Reader. The two differ in strictness: a material survives bad fields
 * and keeps its defaults for them, while one bad field rejects a whole mesh.
 */
#include "engine/render/RenderAssetLoaders.h"

#include <fmt/format.h>

#include "engine/assets/AssetCache.h"
#include "engine/assets/AssetName.h"
#include "engine/assets/JsonDocument.h"
#include "engine/core/Material.h"
#include "engine/core/Mesh.h"
#include "engine/core/Sprite.h"
#include "engine/core/Texture2D.h"
#include "engine/render/ImageFile.h"

namespace eng {

namespace {

using Json = nlohmann::json;

// The texture is named after the file alone, while SetPath keeps the full asset name.
std::unique_ptr<Asset> LoadTexture(const std::string& name, std::string_view bytes, LoadReport& report) {
    std::string error;
    auto texture = ImageFile::Decode(bytes, std::string(AssetName::FileName(name)), error);
    if (!texture) {
        report.Error(name, {}, error);
        return nullptr;
    }
    texture->SetPath(name);
    return texture;
}

// Small typed readers that report "file: path: why" and leave the target as it was.
struct Reader {
    // Both references point at the loader's own arguments, so a Reader must not outlive the call
    // that made it.
    const std::string& file;
    LoadReport& report;
    // Goes false at the first failure and stays false. LoadMesh uses it to reject the mesh;
    // LoadMaterial does not look at it.
    bool ok = true;

    void Fail(const std::string& path, const std::string& why) {
        report.Error(file, path, why);
        ok = false;
    }
    bool Number(const Json& v, const std::string& path, float& out) {
        if (!v.is_number()) {
            Fail(path, "expected a number");
            return false;
        }
        out = v.get<float>();
        return true;
    }
    bool ColorValue(const Json& v, const std::string& path, Color& out) {
        if (!v.is_string() || !Color::TryParseHtml(v.get<std::string>(), out)) {
            Fail(path, "expected a colour such as \"#FF8800\"");
            return false;
        }
        return true;
    }
    bool Vec2(const Json& v, const std::string& path, Vector2& out) {
        // The size is tested before the elements are indexed, so a short array fails here instead
        // of being read past its end.
        if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) {
            Fail(path, "expected [x, y]");
            return false;
        }
        out = {v[0].get<float>(), v[1].get<float>()};
        return true;
    }
    bool Vec3(const Json& v, const std::string& path, Vector3& out) {
        if (!v.is_array() || v.size() != 3 || !v[0].is_number() || !v[1].is_number() || !v[2].is_number()) {
            Fail(path, "expected [x, y, z]");
            return false;
        }
        out = {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
        return true;
    }
};

// An object whose "format" is the string `format` (json::value would throw on a non-string).
bool HasFormat(const Json& doc, const char* format) {
    if (!doc.is_object()) return false;
    const auto it = doc.find("format");
    // The string type is checked before get_ref, which throws on a value of another type.
    return it != doc.end() && it->is_string() && it->get_ref<const std::string&>() == format;
}

// Matches the exact, case-sensitive name, so "lit" is refused. On a miss `out` is untouched and
// the material keeps the shader it had.
bool ParseShader(const std::string& text, ShaderKind& out) {
    constexpr std::pair<const char*, ShaderKind> kinds[] = {{"Lit", ShaderKind::Lit},
                                                            {"Unlit", ShaderKind::Unlit},
                                                            {"Transparent", ShaderKind::Transparent},
                                                            {"Additive", ShaderKind::Additive}};
    for (const auto& [n, k] : kinds)
        if (text == n) {
            out = k;
            return true;
        }
    return false;
}

// Only unparsable text or a wrong format tag returns null. After that each bad field is reported
// and skipped, so the caller can receive a usable material together with errors in the report.
std::unique_ptr<Asset> LoadMaterial(const std::string& name, std::string_view text, AssetCache& cache, LoadReport& report) {
    Json doc;
    if (!JsonDocument::Parse(text, name, report, doc)) return nullptr;
    if (!HasFormat(doc, "material/1")) {
        report.Error(name, "format", "not a \"material/1\" document");
        return nullptr;
    }
    auto m = std::make_unique<Material>(std::string(AssetName::FileName(name)));
    m->SetPath(name);
    Reader r{name, report};
    // Resolves a texture by asset name through the cache, which may load it in turn. Each failure
    // is reported under `path` and gives null.
    auto texture = [&](const Json& v, const std::string& path) -> Texture* {
        if (!v.is_string()) {
            r.Fail(path, "expected an asset name");
            return nullptr;
        }
        std::string error;
        Asset* a = cache.ResolveAsset(v.get<std::string>(), typeid(Texture2D), error);
        if (!a) r.Fail(path, error);
        // A dynamic_cast of null is null, so the failed lookup needs no separate return.
        return dynamic_cast<Texture*>(a);
    };
    for (const auto& [key, v] : doc.items()) {
        // Already checked by HasFormat; without this skip it would end in the unknown-key warning
        // below.
        if (key == "format") continue;
        if (key == "shader") {
            if (!v.is_string() || !ParseShader(v.get<std::string>(), m->shader))
                r.Fail(key, "expected one of Lit, Unlit, Transparent, Additive");
        } else if (key == "color") {
            r.ColorValue(v, key, m->color);
        } else if (key == "emission") {
            r.ColorValue(v, key, m->emission);
        } else if (key == "smoothness") {
            r.Number(v, key, m->smoothness);
        } else if (key == "receiveFog") {
            if (v.is_boolean()) m->receiveFog = v.get<bool>(); else r.Fail(key, "expected true or false");
        } else if (key == "renderQueue") {
            // A JSON number written with a decimal point, such as 3000.0, is not an integer to the
            // parser and is refused.
            if (v.is_number_integer()) m->renderQueue = v.get<int>(); else r.Fail(key, "expected an integer");
        } else if (key == "texture") {
            m->mainTexture = texture(v, key);
        } else if (key == "mainTextureScale") {
            r.Vec2(v, key, m->mainTextureScale);
        } else if (key == "mainTextureOffset") {
            r.Vec2(v, key, m->mainTextureOffset);
        } else if (key == "floats" || key == "colors" || key == "textures" || key == "offsets") {
            if (!v.is_object()) {
                r.Fail(key, "expected an object of named values");
                continue;
            }
            for (const auto& [prop, pv] : v.items()) {
                // The path names the single entry, for example "floats._Progress", so one bad
                // value is reported exactly and its neighbours are still applied.
                const std::string path = key + "." + prop;
                if (key == "floats") {
                    float f = 0;
                    if (r.Number(pv, path, f)) m->SetFloat(prop, f);
                } else if (key == "colors") {
                    Color c;
                    if (r.ColorValue(pv, path, c)) m->SetColor(prop, c);
                } else if (key == "textures") {
                    // A texture that failed to resolve is not stored, so the property stays unset
                    // rather than being set to null.
                    if (Texture* t = texture(pv, path)) m->SetTexture(prop, t);
                } else {
                    Vector2 o;
                    if (r.Vec2(pv, path, o)) m->SetTextureOffset(prop, o);
                }
            }
        } else {
            // Only a warning, so a document with extra keys still loads.
            report.Warning(name, key, "unknown material key (ignored)");
        }
    }
    return m;
}

// Reads all the arrays first and decides at the end, so one load can report problems in several
// fields. Any failure recorded in the Reader makes the result null.
std::unique_ptr<Asset> LoadMesh(const std::string& name, std::string_view text, LoadReport& report) {
    Json doc;
    if (!JsonDocument::Parse(text, name, report, doc)) return nullptr;
    if (!HasFormat(doc, "mesh/1")) {
        report.Error(name, "format", "not a \"mesh/1\" document");
        return nullptr;
    }
    auto mesh = std::make_unique<Mesh>(std::string(AssetName::FileName(name)));
    mesh->SetPath(name);
    Reader r{name, report};
    // A missing key leaves the list empty, which is allowed at this stage. A bad element is
    // reported by index, such as "vertices[2]", and leaves an unset slot behind; that slot is
    // never used because the failure rejects the mesh.
    auto vec3s = [&](const char* key, std::vector<Vector3>& out) {
        if (!doc.contains(key)) return;
        const Json& list = doc[key];
        if (!list.is_array()) return r.Fail(key, "expected an array");
        out.resize(list.size());
        for (std::size_t i = 0; i < list.size(); ++i) r.Vec3(list[i], fmt::format("{}[{}]", key, i), out[i]);
    };
    vec3s("vertices", mesh->vertices);
    vec3s("normals", mesh->normals);
    if (doc.contains("uv")) {
        const Json& list = doc["uv"];
        if (!list.is_array()) {
            r.Fail("uv", "expected an array");
        } else {
            mesh->uv.resize(list.size());
            for (std::size_t i = 0; i < list.size(); ++i) r.Vec2(list[i], fmt::format("uv[{}]", i), mesh->uv[i]);
        }
    }
    if (const auto it = doc.find("triangles"); it != doc.end()) {
        if (!it->is_array()) {
            r.Fail("triangles", "expected an array of vertex indices");
        } else {
            for (std::size_t i = 0; i < it->size(); ++i) {
                if (!(*it)[i].is_number_integer()) {
                    r.Fail(fmt::format("triangles[{}]", i), "expected a vertex index");
                    // Stops at the first bad index, so a list of the wrong type gives one message
                    // instead of one per element.
                    break;
                }
                mesh->triangles.push_back((*it)[i].get<int>());
            }
        }
    }
    std::string why;
    // Validate is tried only on fully read data, so a field that failed to parse does not cause a
    // second, misleading message.
    if (r.ok && !mesh->Validate(&why)) r.Fail({}, why);
    if (!r.ok) return nullptr;
    // Runs after validation, so normals and bounds are computed only from a mesh that was
    // accepted. Normals given in the file are kept.
    if (mesh->normals.empty()) mesh->RecalculateNormals();
    mesh->RecalculateBounds();
    return mesh;
}

}  // namespace

void RegisterRenderAssetLoaders(AssetCache& cache) {
    auto texture = [](const std::string& name, std::string_view bytes, AssetCache&, LoadReport& report) {
        return LoadTexture(name, bytes, report);
    };
    // Registered under both types, so a request for the base Texture reaches the same loader as
    // one for Texture2D.
    cache.RegisterLoader<Texture2D>(texture);
    cache.RegisterLoader<Texture>(texture);
    cache.RegisterLoader<Sprite>([](const std::string& name, std::string_view bytes, AssetCache&, LoadReport& report) {
        std::string error;
        auto image = ImageFile::Decode(bytes, std::string(AssetName::FileName(name)), error);
        if (!image) {
            report.Error(name, {}, error);
            // Spelled as a typed null because a lambda without a declared return type needs the
            // same type from each return.
            return std::unique_ptr<Asset>();
        }
        // The decoded image is moved into the sprite, so no separate texture asset is left to
        // manage.
        auto sprite = Sprite::CreateOwning(std::move(image));
        sprite->SetPath(name);
        return std::unique_ptr<Asset>(std::move(sprite));
    });
    cache.RegisterLoader<Material>(LoadMaterial);
    cache.RegisterLoader<Mesh>([](const std::string& name, std::string_view text, AssetCache&, LoadReport& report) {
        return LoadMesh(name, text, report);
    });
}

}  // namespace eng
