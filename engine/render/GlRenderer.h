#pragma once
// The OpenGL 3.3 core renderer.
//
// Each frame, for every live camera in depth order: fit a shadow box for the first live
// directional light, build the camera's RenderQueue (CPU), upload its instance matrices and
// generated vertices in two buffer writes, draw the shadow casters into the shadow map, clear
// (solid colour, depth only or nothing) and draw the opaque batches (one instanced call each,
// near to far), the sky gradient where they left the far plane, and then the transparent
// calls back to front. Cameras draw into the
// renderer's own screen-sized image, or into their target texture; `Present` shows that image
// in the window and `ReadPixels` reads it back. The canvas UI (GlUiPass) is drawn with its
// cameras and, for overlays, over the finished image. GPU copies of meshes and textures are made on
// first use and refreshed when their Version changes; those whose asset is gone are freed.
// Nothing in the draw path allocates once buffers have grown to the scene.

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/render/GlProgram.h"
#include "engine/render/GlUiPass.h"
#include "engine/render/IRenderer.h"
#include "engine/render/RenderQueue.h"

namespace eng {

class Camera;
class Light;
class Mesh;
class RenderSettings;
class Texture;

class GlRenderer final : public IRenderer, private GlUiPass::TextureSource {
public:
    struct Options {
        int shadowMapSize = 1024;  ///< [Units: texels] square
        int msaaSamples = 0;       ///< 0: no multisampling (software rasterisers pay dearly for it)
    };

    /// Needs a current GL 3.3 context (GlWindow). Null with `error` if the shaders or targets
    /// cannot be made.
    static std::unique_ptr<GlRenderer> Create(const Options& options, std::string& error);
    ~GlRenderer() override;

    void Render(World& world) override;
    const RenderStats& Stats() const override { return m_stats; }
    bool ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) override;
    bool ReadTexture(const RenderTexture& texture, std::vector<uint8_t>& rgba) override;
    /// Shows the last frame in the current default framebuffer of `w` × `h` pixels.
    void Present(int w, int h);

private:
    struct GpuMesh {
        unsigned vao = 0, vbo = 0, ebo = 0;
        uint32_t version = 0;
        int indexCount = 0;
        Ref<Mesh> owner;
    };
    struct GpuTexture {
        unsigned texture = 0;
        uint32_t version = 0;
        int width = 0, height = 0;
        Ref<Texture> owner;
    };
    struct Target {
        unsigned fbo = 0, color = 0, depth = 0;
        int width = 0, height = 0;
        uint32_t version = 0;
        bool drawn = false;
        bool colorIsTexture = false;
        Ref<Texture> owner;
    };
    struct LitUniforms {
        int viewProj, color, mainTex, hasTex, mainST, maskTex, hasMask, maskOffset, progress, smoothness, emission,
            cameraPos, lightDir, lightColor, ambientSky, ambientGround, shadowMap, shadowMatrix, shadowOn, shadowSoft,
            shadowStrength, shadowTexel, shadowBias, fog, fogColor;
    };
    struct UnlitUniforms {
        int viewProj, color, mainTex, hasTex, mainST, maskTex, hasMask, maskOffset, progress, soft, additive, cameraPos,
            fog, fogColor;
    };

    GlRenderer() = default;
    [[nodiscard]] bool Init(const Options& options, std::string& error);
    [[nodiscard]] bool EnsureTarget(Target& target, int w, int h, bool withColorTexture, int samples);
    void DestroyTarget(Target& target);
    GpuMesh* EnsureMesh(const Mesh& mesh);
    /// GL name of a texture (0: none); images are uploaded on first use and on Version changes.
    unsigned TextureId(const Texture* texture);
    unsigned UiTexture(const Texture* texture) override;
    void RenderCamera(const Camera& camera, const class RenderRegistry& registry, const Light* light,
                      const RenderSettings& settings);
    void Upload();
    void ShadowPass(const Matrix4x4& lightViewProj);
    void DrawItems(const std::vector<DrawItem>& items, bool transparent);
    void BindMaterial(const DrawItem& item);
    void DrawMesh(const DrawItem& item, const GpuMesh& gpu);
    void PurgeUnused();

    Options m_options;
    GlProgram m_lit, m_unlit, m_depth, m_sky;
    LitUniforms m_litU{};
    UnlitUniforms m_unlitU{};
    int m_depthViewProj = -1;
    int m_skyInvViewProj = -1, m_skyTop = -1, m_skyHorizon = -1, m_skyGround = -1;

    unsigned m_instanceVbo = 0, m_dynamicVbo = 0, m_dynamicVao = 0, m_emptyVao = 0;
    std::size_t m_instanceCapacity = 0, m_dynamicCapacity = 0;
    unsigned m_shadowFbo = 0, m_shadowMap = 0;
    unsigned m_whiteTexture = 0;
    const Texture* m_glyphAtlas = nullptr;  // the UI's glyph atlas: no mipmaps

    Target m_output;   // resolved screen image (read back, presented)
    Target m_msaa;     // multisampled drawing target when msaaSamples > 0
    int m_width = 0, m_height = 0;
    bool m_hasFrame = false;

    std::unordered_map<uint64_t, GpuMesh> m_meshes;
    std::unordered_map<uint64_t, GpuTexture> m_textures;
    std::unordered_map<uint64_t, Target> m_targets;

    GlUiPass m_ui;
    RenderQueue m_queue;
    std::vector<const Camera*> m_cameraOrder;
    struct MeshVertex {
        float px, py, pz, nx, ny, nz, u, v;
        uint8_t r, g, b, a;
    };
    std::vector<MeshVertex> m_meshScratch;
    std::vector<uint32_t> m_indexScratch;
    std::vector<uint8_t> m_rowScratch;

    // Per-camera state the draw calls read.
    Matrix4x4 m_viewProj, m_shadowMatrix;
    Vector3 m_cameraPos;
    bool m_shadowsOn = false;
    const Light* m_light = nullptr;
    const RenderSettings* m_settings = nullptr;
    int m_boundProgram = -1;  // 0 lit, 1 unlit

    RenderStats m_stats;
};

}  // namespace eng
