#pragma once
// What one camera draws, as flat lists a GPU backend can walk without thinking: built on the
// CPU (so it is tested headless) and reused frame after frame without allocating once its
// arrays have grown to the scene's size.
//
//   opaque       mesh batches by material and mesh, each a run of model matrices in
//                `Instances()` drawn with one instanced call; batches and the instances in
//                them go near to far (by the far edge of their bounds) so the depth test
//                rejects hidden pixels before they are shaded, and big things (the ground)
//                come last
//   transparent  meshes and generated geometry (sprites, lines, text, particles) sorted by
//                sorting order, then back to front; neighbours with the same material and
//                texture are merged into one call. World labels are set in the UI's fonts
//                and sample its glyph atlas (the bitmap font when no font is installed)
//   shadow       shadow-casting meshes inside the light's box, batched by mesh
//
// Culling: renderers must be live, on a layer in the camera's culling mask, and (meshes) have
// a bounding sphere inside the view frustum.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/Material.h"
#include "engine/core/Matrix4x4.h"
#include "engine/core/Vector3.h"
#include "engine/ui/TextLayout.h"

namespace eng {

class Camera;
class Font;
class FontEngine;
class Mesh;
class Renderer;
class RenderRegistry;
class Texture;
class WorldText;

/// A vertex of generated geometry, in world space. 24 bytes.
struct DynamicVertex {
    float x, y, z;
    float u, v;
    uint8_t r, g, b, a;  ///< sRGB
};

struct DrawItem {
    enum class Type : uint8_t { Mesh, Dynamic };
    Type type = Type::Mesh;
    const Material* material = nullptr;  ///< null in the shadow list
    const Mesh* mesh = nullptr;          ///< Mesh items
    const Texture* texture = nullptr;    ///< overrides the material's main texture (sprites), or null
    uint32_t first = 0;                  ///< first instance (Mesh) or vertex (Dynamic)
    uint32_t count = 0;                  ///< instances or vertices
    bool receiveShadows = true;
};

class RenderQueue {
public:
    RenderQueue();

    /// Rebuilds every list for `camera`. With `shadowViewProj` the shadow list holds the
    /// casters inside that light box.
    void Build(const RenderRegistry& registry, const Camera& camera, const Matrix4x4* shadowViewProj);

    const std::vector<DrawItem>& Opaque() const { return m_opaque; }
    const std::vector<DrawItem>& Transparent() const { return m_transparent; }
    const std::vector<DrawItem>& Shadow() const { return m_shadow; }
    const std::vector<Matrix4x4>& Instances() const { return m_instances; }
    const std::vector<DynamicVertex>& Vertices() const { return m_vertices; }
    int VisibleRenderers() const { return m_visible; }
    int ParticleCount() const { return m_particleCount; }

    /// An orthographic light box for a directional light shining along `lightRotation`'s
    /// forward, covering what `camera` sees within `distance` metres, snapped to the texels of
    /// a `mapSize` shadow map so it does not shimmer as the camera moves. Light view-projection.
    static Matrix4x4 FitShadowBox(const Camera& camera, Quaternion lightRotation, float distance, int mapSize);

private:
    struct OpaqueEntry {
        const Material* material;
        const Mesh* mesh;
        bool receiveShadows;
        float farDepth;  // of the bounding sphere, along the view
        Matrix4x4 model;
    };
    struct OpaqueRun {
        std::size_t begin, end;  // in m_opaqueEntries
        float farDepth;          // nearest in the run
    };
    struct TransparentEntry {
        int order;
        float depth;
        uint64_t sequence;  // ties, so the order never flickers
        const Renderer* renderer;
        const Mesh* mesh;   // mesh renderers
        Matrix4x4 model;
    };
    struct ShadowEntry {
        const Mesh* mesh;
        Matrix4x4 model;
    };

    void AppendTransparent(const TransparentEntry& e);
    void AppendDynamic(const Material* material, const Texture* texture);
    void Quad(Vector3 a, Vector3 b, Vector3 c, Vector3 d, float u0, float v0, float u1, float v1, const uint8_t* rgba);
    void EmitSprite(const Renderer& r);
    void EmitLine(const Renderer& r);
    void EmitText(const Renderer& r);
    void EmitFontText(const WorldText& label);
    /// The font of world labels (the UI's default font), looked up once per build; null: the
    /// bitmap font.
    const Font* LabelFont();
    void EmitParticles(const Renderer& r);

    std::vector<OpaqueEntry> m_opaqueEntries;
    std::vector<OpaqueRun> m_opaqueRuns;
    std::vector<TransparentEntry> m_transparentEntries;
    std::vector<ShadowEntry> m_shadowEntries;
    std::vector<DrawItem> m_opaque, m_transparent, m_shadow;
    std::vector<Matrix4x4> m_instances;
    std::vector<DynamicVertex> m_vertices;
    std::vector<char> m_textScratch;
    static constexpr int kLabelPixels = 48;  // raster size of world label glyphs
    TextLayout m_textLayout;
    FontEngine* m_fonts = nullptr;  // of the camera's world, during a build
    const Font* m_labelFont = nullptr;
    float m_labelCapHeight = 1.f;  // pixels at kLabelPixels
    bool m_fontsTried = false;
    Vector3 m_cameraPosition, m_cameraRight, m_cameraUp, m_cameraForward;
    int m_visible = 0;
    int m_particleCount = 0;
};

}  // namespace eng
