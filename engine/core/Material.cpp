/*
 * Stores a material's shader values partly in plain fields and partly in name-value lists, and
 * builds the shared default materials. The setters and getters first divert the names that belong
 * to a field, then fall back to the lists through FindNamed and SetNamed. Some names live only in
 * the field, while others are written to both places. Clone copies both kinds of storage.
 */
#include "engine/core/Material.h"

#include "engine/core/HandleTable.h"

namespace eng {

namespace {
// Linear scan in insertion order. The pointer leads into the vector, so it must not be kept across
// a SetNamed that may append and reallocate.
template <class T>
T* FindNamed(std::vector<std::pair<std::string, T>>& list, std::string_view name) {
    for (auto& [n, v] : list)
        if (n == name) return &v;
    return nullptr;
}
template <class T>
const T* FindNamed(const std::vector<std::pair<std::string, T>>& list, std::string_view name) {
    for (const auto& [n, v] : list)
        if (n == name) return &v;
    return nullptr;
}
// Overwrites in place or appends, so a name appears at most once in a list.
template <class T>
void SetNamed(std::vector<std::pair<std::string, T>>& list, std::string_view name, T value) {
    if (T* existing = FindNamed(list, name))
        *existing = std::move(value);
    else
        list.emplace_back(std::string(name), std::move(value));
}
}  // namespace

void Material::SetFloat(std::string_view name, float value) {
    // Both names feed the one field, but the value is also stored under the name given, which is
    // where GetFloat and HasFloat look.
    if (name == "_Glossiness" || name == "_Smoothness") smoothness = value;
    SetNamed(m_floats, name, value);
}

float Material::GetFloat(std::string_view name, float fallback) const {
    if (const float* v = FindNamed(m_floats, name)) return *v;
    return fallback;
}

bool Material::HasFloat(std::string_view name) const { return FindNamed(m_floats, name) != nullptr; }

void Material::SetColor(std::string_view name, Color value) {
    // Kept only in the field, so GetColor also sees direct writes to `color`.
    if (name == "_Color") {
        color = value;
        return;
    }
    if (name == "_EmissionColor") emission = value;
    SetNamed(m_colors, name, value);
}

Color Material::GetColor(std::string_view name) const {
    if (name == "_Color") return color;
    if (const Color* v = FindNamed(m_colors, name)) return *v;
    // An unset name gives the clear colour, with no way to tell it from one set to clear.
    return Color::Clear();
}

void Material::SetTexture(std::string_view name, Texture* texture) {
    if (name == "_MainTex") {
        mainTexture = texture;
        return;
    }
    SetNamed(m_textures, name, Ref<Texture>(texture));
}

Texture* Material::GetTexture(std::string_view name) const {
    if (name == "_MainTex") return mainTexture.Get();
    if (const Ref<Texture>* v = FindNamed(m_textures, name)) return v->Get();
    return nullptr;
}

void Material::SetTextureOffset(std::string_view name, Vector2 offset) {
    if (name == "_MainTex") {
        mainTextureOffset = offset;
        return;
    }
    SetNamed(m_offsets, name, offset);
}

Vector2 Material::GetTextureOffset(std::string_view name) const {
    if (name == "_MainTex") return mainTextureOffset;
    if (const Vector2* v = FindNamed(m_offsets, name)) return *v;
    return Vector2::Zero();
}

std::unique_ptr<Material> Material::Clone() const {
    // The constructor takes care of name, shader and colour; every other field is copied by hand
    // below, so a new field needs its own line here. Cloning a clone adds the suffix again.
    auto copy = std::make_unique<Material>(GetName() + " (Instance)", shader, color);
    copy->mainTexture = mainTexture;
    copy->mainTextureScale = mainTextureScale;
    copy->mainTextureOffset = mainTextureOffset;
    copy->smoothness = smoothness;
    copy->emission = emission;
    copy->receiveFog = receiveFog;
    copy->renderQueue = renderQueue;
    copy->m_floats = m_floats;
    copy->m_colors = m_colors;
    // Copies the references, so both materials point at the same textures.
    copy->m_textures = m_textures;
    copy->m_offsets = m_offsets;
    return copy;
}

namespace {
// Kept until exit; the handle table is created first so it outlives them.
struct Defaults {
    // Members are initialised in declaration order, so the comma expression reaches the handle
    // table before any material is built. That holds only while `lit` is declared first.
    Defaults() : lit(((void)HandleTable::Instance(), "Default-Lit"), ShaderKind::Lit),
                 transparent("Default-Transparent", ShaderKind::Transparent),
                 particle("Default-Particle", ShaderKind::Additive) {
        particle.SetFloat("_SoftParticle", 1.f);
        particle.receiveFog = false;
    }
    Material lit, transparent, particle;
};
Defaults& TheDefaults() {
    static Defaults defaults;
    return defaults;
}
}  // namespace

const Material& Material::DefaultLit() { return TheDefaults().lit; }
const Material& Material::DefaultTransparent() { return TheDefaults().transparent; }
const Material& Material::DefaultParticle() { return TheDefaults().particle; }

}  // namespace eng
