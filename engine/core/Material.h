#pragma once
// Materials: which shader a renderer uses and the values it is fed.
//
// Every colour is sRGB as authored (what a colour picker or "#AE0400" gives); the renderer
// converts to linear for lighting and back for display. Besides the fixed fields a material
// carries named values the game's effects set at run time: floats ("_Progress", "_TEX01_U",
// "_TEX01_V"), colours, textures and texture offsets ("_MaskTex"). The built-in shaders read
//   "_MainTex"  offset/scale: the main texture (`mainTextureOffset` / `mainTextureScale`)
//   "_TEX01_U", "_TEX01_V": added to the main texture offset (scrolling)
//   "_MaskTex"  texture and offset: alpha multiplied by the mask's red channel
//   "_Progress" fill in [0, 1]: fragments with u beyond it are not drawn (bars, wipes)
// Renderers share a material until `Renderer::GetMaterial` makes a per-object copy.

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/core/Texture.h"
#include "engine/core/Vector2.h"

namespace eng {

enum class ShaderKind {
    Lit,          ///< opaque, directional light, shadows, ambient, fog
    Unlit,        ///< opaque, colour × texture, fog
    Transparent,  ///< alpha blended, unlit, drawn back to front after opaque things
    Additive,     ///< added to what is behind (flashes, sparks), drawn with the transparent ones
};

class Material final : public Asset {
public:
    explicit Material(std::string name = "Material", ShaderKind kind = ShaderKind::Lit, Color c = Color::White())
        : Asset(std::move(name)), shader(kind), color(c) {}

    ShaderKind shader = ShaderKind::Lit;
    Color color = Color::White();
    Ref<Texture> mainTexture;
    Vector2 mainTextureScale{1, 1};
    Vector2 mainTextureOffset{0, 0};
    float smoothness = 0.3f;     ///< [Limit: 0..1] size and strength of the specular highlight
    Color emission = Color::Black();
    bool receiveFog = true;
    int renderQueue = 0;         ///< extra ordering among transparent things (higher draws later)

    bool IsTransparent() const { return shader == ShaderKind::Transparent || shader == ShaderKind::Additive; }

    // Named values. "_Color" is `color`, "_MainTex" the main texture and its offset/scale.
    void SetFloat(std::string_view name, float value);
    /// The value set, or `fallback`.
    float GetFloat(std::string_view name, float fallback = 0.f) const;
    bool HasFloat(std::string_view name) const;
    void SetColor(std::string_view name, Color value);
    Color GetColor(std::string_view name) const;
    void SetTexture(std::string_view name, Texture* texture);
    Texture* GetTexture(std::string_view name) const;
    void SetTextureOffset(std::string_view name, Vector2 offset);
    Vector2 GetTextureOffset(std::string_view name) const;

    /// A copy with every value (named ones too), for per-object instances.
    std::unique_ptr<Material> Clone() const;

    /// Built-in defaults for renderers without a material.
    static const Material& DefaultLit();
    static const Material& DefaultTransparent();
    static const Material& DefaultParticle();

private:
    template <class T>
    using Named = std::vector<std::pair<std::string, T>>;
    Named<float> m_floats;
    Named<Color> m_colors;
    Named<Ref<Texture>> m_textures;
    Named<Vector2> m_offsets;
};

}  // namespace eng
