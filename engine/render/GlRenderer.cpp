/*
 * Draws a world's cameras into an off-screen colour target that can then be shown in the window or
 * read back. Init has to succeed before Render, and ReadPixels and Present need a rendered frame.
 * For each camera, in depth order, a queue is built and uploaded, then come shadows, opaque items,
 * sky, transparent items and that camera's canvases; overlays follow last. Meshes and textures are
 * copied to the GPU on first use and again when their version changes, and copies without an owner
 * are purged at intervals. All of it needs the OpenGL context to be current.
 */
#include "engine/render/GlRenderer.h"

#include <algorithm>
#include <cstring>

#include <epoxy/gl.h>
#include <spdlog/spdlog.h>

#include "engine/core/Camera.h"
#include "engine/core/Light.h"
#include "engine/core/Mesh.h"
#include "engine/core/RenderRegistry.h"
#include "engine/core/RenderSettings.h"
#include "engine/core/RenderTexture.h"
#include "engine/core/Texture2D.h"
#include "engine/core/World.h"
#include "engine/render/GlShaderSources.h"
#include "engine/ui/FontEngine.h"
#include "engine/ui/UiSystem.h"

namespace eng {

namespace {

constexpr GLuint kModelAttrib = 4;  // four vec4 columns at 4..7

// These three helpers skip a location of -1, which GlProgram::Uniform gives for a dropped uniform.
// The matrix goes out in memory order without a transpose, so m.m[0] becomes the first column in
// the shader.
void SetMat4(int loc, const Matrix4x4& m) {
    if (loc >= 0) glUniformMatrix4fv(loc, 1, GL_FALSE, &m.m[0][0]);
}
void SetVec3(int loc, Vector3 v) {
    if (loc >= 0) glUniform3f(loc, v.x, v.y, v.z);
}
void SetColor3(int loc, Color c) {
    if (loc >= 0) glUniform3f(loc, c.r, c.g, c.b);
}
// Approximates the sRGB curve with a plain 2.2 power: 0.5 becomes about 0.218. Zero and below
// return 0, because pow of a negative base with a fractional exponent is NaN.
float Linear(float c) { return c <= 0.f ? 0.f : std::pow(c, 2.2f); }
Color LinearColor(Color c, float scale = 1.f) { return {Linear(c.r) * scale, Linear(c.g) * scale, Linear(c.b) * scale, c.a}; }

// Points the four matrix columns at an item's first instance. With 64-byte matrices, firstInstance
// 3 puts them at bytes 192, 208, 224 and 240. The vertex array and the instance buffer must both
// be bound first, since glVertexAttribPointer records the current GL_ARRAY_BUFFER in the current
// vertex array.
void InstanceAttribs(std::size_t firstInstance) {
    const auto base = static_cast<uintptr_t>(firstInstance * sizeof(Matrix4x4));
    for (GLuint i = 0; i < 4; ++i)
        glVertexAttribPointer(kModelAttrib + i, 4, GL_FLOAT, GL_FALSE, sizeof(Matrix4x4),
                              reinterpret_cast<const void*>(base + i * 4 * sizeof(float)));
}

// Grows a stream buffer to fit `bytes` (with room to spare), orphaning the old storage so the
// driver never waits for the previous frame to finish reading it.
void StreamUpload(GLenum target, GLuint buffer, std::size_t& capacity, const void* data, std::size_t bytes) {
    glBindBuffer(target, buffer);
    // Capacity never shrinks and has a floor of 64 KiB: 10 bytes reserve 65536, 100000 bytes
    // reserve 150000. The caller keeps one capacity per buffer, and the two must stay paired.
    if (bytes > capacity) capacity = std::max<std::size_t>(bytes + bytes / 2, 64 * 1024);
    glBufferData(target, static_cast<GLsizeiptr>(capacity), nullptr, GL_STREAM_DRAW);
    if (bytes) glBufferSubData(target, 0, static_cast<GLsizeiptr>(bytes), data);
}

}  // namespace

std::unique_ptr<GlRenderer> GlRenderer::Create(const Options& options, std::string& error) {
    std::unique_ptr<GlRenderer> renderer(new GlRenderer());
    if (!renderer->Init(options, error)) return nullptr;
    return renderer;
}

// Creates what does not depend on the frame size; the colour targets wait for EnsureTarget in
// Render. After a false return the renderer is incomplete, and Create destroys it.
bool GlRenderer::Init(const Options& options, std::string& error) {
    m_options = options;
    // A request of 100 becomes 256 and one of 10000 becomes 8192. The texture, its viewport and
    // the texel size all use this clamped copy and must agree.
    m_options.shadowMapSize = std::clamp(options.shadowMapSize, 256, 8192);
    if (!m_lit.Build("Lit", GlShaderSources::MeshVertex, GlShaderSources::LitFragment, error) ||
        !m_unlit.Build("Unlit", GlShaderSources::MeshVertex, GlShaderSources::UnlitFragment, error) ||
        !m_depth.Build("Depth", GlShaderSources::DepthVertex, GlShaderSources::DepthFragment, error) ||
        !m_sky.Build("Sky", GlShaderSources::SkyVertex, GlShaderSources::SkyFragment, error) ||
        !m_ui.Init(error))
        return false;

    const GlProgram& l = m_lit;
    // Filled by position: the lookups must stay in the order of the struct's fields, or values
    // would silently go to the wrong uniforms.
    m_litU = {l.Uniform("uViewProj"),     l.Uniform("uColor"),         l.Uniform("uMainTex"),     l.Uniform("uHasTex"),
              l.Uniform("uMainST"),       l.Uniform("uMaskTex"),       l.Uniform("uHasMask"),     l.Uniform("uMaskOffset"),
              l.Uniform("uProgress"),     l.Uniform("uSmoothness"),    l.Uniform("uEmission"),    l.Uniform("uCameraPos"),
              l.Uniform("uLightDir"),     l.Uniform("uLightColor"),    l.Uniform("uAmbientSky"),  l.Uniform("uAmbientGround"),
              l.Uniform("uShadowMap"),    l.Uniform("uShadowMatrix"),  l.Uniform("uShadowOn"),    l.Uniform("uShadowSoft"),
              l.Uniform("uShadowStrength"), l.Uniform("uShadowTexel"), l.Uniform("uShadowBias"),  l.Uniform("uFog"),
              l.Uniform("uFogColor")};
    const GlProgram& u = m_unlit;
    m_unlitU = {u.Uniform("uViewProj"), u.Uniform("uColor"),    u.Uniform("uMainTex"),    u.Uniform("uHasTex"),
                u.Uniform("uMainST"),   u.Uniform("uMaskTex"),  u.Uniform("uHasMask"),    u.Uniform("uMaskOffset"),
                u.Uniform("uProgress"), u.Uniform("uSoft"),     u.Uniform("uAdditive"),   u.Uniform("uCameraPos"),
                u.Uniform("uFog"),      u.Uniform("uFogColor")};
    m_depthViewProj = m_depth.Uniform("uViewProj");
    m_skyInvViewProj = m_sky.Uniform("uInvViewProj");
    m_skyTop = m_sky.Uniform("uSkyTop");
    m_skyHorizon = m_sky.Uniform("uSkyHorizon");
    m_skyGround = m_sky.Uniform("uSkyGround");
    // Sampler uniforms belong to the program in use and keep their value, so the units are set
    // once here. Units 0, 1 and 2 must agree with the glActiveTexture calls in BindMaterial.
    m_lit.Use();
    glUniform1i(m_litU.mainTex, 0);
    glUniform1i(m_litU.maskTex, 1);
    glUniform1i(m_litU.shadowMap, 2);
    m_unlit.Use();
    glUniform1i(m_unlitU.mainTex, 0);
    glUniform1i(m_unlitU.maskTex, 1);

    glGenBuffers(1, &m_instanceVbo);
    glGenBuffers(1, &m_dynamicVbo);
    glGenVertexArrays(1, &m_emptyVao);
    glGenVertexArrays(1, &m_dynamicVao);
    // A generated vertex holds position at byte 0, uv at 12 and packed colour at 20. Attribute
    // numbers match those of meshes so the same shaders serve both; 1 (normal) and 4 to 7 (model
    // matrix) stay disabled here, and DrawItems gives them constant values.
    glBindVertexArray(m_dynamicVao);
    glBindBuffer(GL_ARRAY_BUFFER, m_dynamicVbo);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(DynamicVertex), reinterpret_cast<const void*>(0));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(DynamicVertex), reinterpret_cast<const void*>(12));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(DynamicVertex), reinterpret_cast<const void*>(20));
    glBindVertexArray(0);

    // A 1x1 white texture stands in when a material has none, so samplers are always valid.
    glGenTextures(1, &m_whiteTexture);
    glBindTexture(GL_TEXTURE_2D, m_whiteTexture);
    const uint8_t white[4] = {255, 255, 255, 255};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

    // Shadow map: a depth texture compared in the sampler (hardware 2x2 PCF with linear filtering).
    const int size = m_options.shadowMapSize;
    glGenTextures(1, &m_shadowMap);
    glBindTexture(GL_TEXTURE_2D, m_shadowMap);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // With LEQUAL the sampler gives 1 where the compared depth is no farther than the stored one,
    // that is, where nothing nearer to the light was drawn.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &m_shadowFbo);
    glBindFramebuffer(GL_FRAMEBUFFER, m_shadowFbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, m_shadowMap, 0);
    // There is no colour attachment, so colour drawing and reading are switched off; older GL
    // versions would otherwise call the framebuffer incomplete.
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        error = "the OpenGL driver refused the shadow map framebuffer";
        return false;
    }
    m_cameraOrder.reserve(8);
    return true;
}

// The context must stay current for the whole of destruction: the GlProgram members delete their
// programs after this body has run.
GlRenderer::~GlRenderer() {
    for (auto& [id, m] : m_meshes) {
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.vbo);
        glDeleteBuffers(1, &m.ebo);
    }
    for (auto& [id, t] : m_textures) glDeleteTextures(1, &t.texture);
    for (auto& [id, t] : m_targets) DestroyTarget(t);
    DestroyTarget(m_output);
    DestroyTarget(m_msaa);
    glDeleteFramebuffers(1, &m_shadowFbo);
    glDeleteTextures(1, &m_shadowMap);
    glDeleteTextures(1, &m_whiteTexture);
    glDeleteBuffers(1, &m_instanceVbo);
    glDeleteBuffers(1, &m_dynamicVbo);
    glDeleteVertexArrays(1, &m_dynamicVao);
    glDeleteVertexArrays(1, &m_emptyVao);
}

// Textures and renderbuffers have separate delete calls, so colorIsTexture must still describe the
// old colour object here. Zeroing the names makes a second call do nothing and makes EnsureTarget
// rebuild.
void GlRenderer::DestroyTarget(Target& t) {
    if (t.fbo) glDeleteFramebuffers(1, &t.fbo);
    if (t.color) {
        if (t.colorIsTexture) glDeleteTextures(1, &t.color);
        else glDeleteRenderbuffers(1, &t.color);
    }
    if (t.depth) glDeleteRenderbuffers(1, &t.depth);
    t.fbo = t.color = t.depth = 0;
    t.width = t.height = 0;
}

// Makes the framebuffer on first use and again after a size change. Only width and height are
// compared, so a given Target has to be requested with the same colour kind and sample count each
// time. A rebuild leaves framebuffer 0 bound, so callers bind what they need afterwards.
bool GlRenderer::EnsureTarget(Target& t, int w, int h, bool colorTexture, int samples) {
    if (t.fbo && t.width == w && t.height == h) return true;
    DestroyTarget(t);
    t.width = w;
    t.height = h;
    t.colorIsTexture = colorTexture;
    glGenFramebuffers(1, &t.fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
    if (colorTexture) {
        glGenTextures(1, &t.color);
        glBindTexture(GL_TEXTURE_2D, t.color);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.color, 0);
    } else {
        glGenRenderbuffers(1, &t.color);
        glBindRenderbuffer(GL_RENDERBUFFER, t.color);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, w, h);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, t.color);
    }
    glGenRenderbuffers(1, &t.depth);
    glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
    // The attachments of a framebuffer must agree on their sample count. A colour texture here is
    // single-sampled, so depth gets 0 samples with it whatever the caller passed.
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, colorTexture ? 0 : samples, GL_DEPTH_COMPONENT24, w, h);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, t.depth);
    const bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!ok) spdlog::error("Render target {}x{} could not be made", w, h);
    // New storage has undefined contents, so TextureId and ReadTexture treat the target as absent
    // until this is set.
    t.drawn = false;
    return ok;
}

// Returns the GPU copy of a mesh, packing and uploading only if its version changed. The result is
// never null, but its indexCount may be 0, which callers skip. It points into m_meshes, where
// PurgeUnused erases entries, so do not keep it between frames.
GlRenderer::GpuMesh* GlRenderer::EnsureMesh(const Mesh& mesh) {
    GpuMesh& gpu = m_meshes[mesh.InstanceId()];
    if (gpu.vao && gpu.version == mesh.Version()) return &gpu;
    if (!gpu.vao) {
        glGenVertexArrays(1, &gpu.vao);
        glGenBuffers(1, &gpu.vbo);
        glGenBuffers(1, &gpu.ebo);
        gpu.owner = const_cast<Mesh*>(&mesh);
        // The vertex array remembers the layout and buffer names, not the contents, so this block
        // runs once per mesh and later uploads refill the same buffers. Position sits at byte 0,
        // normal at 12, uv at 24 and colour at 32.
        glBindVertexArray(gpu.vao);
        glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), reinterpret_cast<const void*>(0));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), reinterpret_cast<const void*>(12));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), reinterpret_cast<const void*>(24));
        glEnableVertexAttribArray(3);
        glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(MeshVertex), reinterpret_cast<const void*>(32));
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.ebo);
        // All meshes share one instance buffer. A divisor of 1 advances the matrix per instance
        // rather than per vertex, and each draw moves the offset with InstanceAttribs.
        glBindBuffer(GL_ARRAY_BUFFER, m_instanceVbo);
        for (GLuint i = 0; i < 4; ++i) {
            glEnableVertexAttribArray(kModelAttrib + i);
            glVertexAttribDivisor(kModelAttrib + i, 1);
        }
        InstanceAttribs(0);
        glBindVertexArray(0);
    }
    // Pack the arrays; missing ones read as up, zero and white. Bad indices draw nothing.
    const std::size_t n = mesh.vertices.size();
    m_meshScratch.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        const Vector3 p = mesh.vertices[i];
        const Vector3 nn = i < mesh.normals.size() ? mesh.normals[i] : Vector3::Up();
        const Vector2 uv = i < mesh.uv.size() ? mesh.uv[i] : Vector2::Zero();
        const auto c = i < mesh.colors.size() ? mesh.colors[i].ToBytes() : std::array<uint8_t, 4>{255, 255, 255, 255};
        m_meshScratch[i] = {p.x, p.y, p.z, nn.x, nn.y, nn.z, uv.x, uv.y, c[0], c[1], c[2], c[3]};
    }
    // A mesh that fails Validate keeps an empty index list, so it is not drawn. Its version is
    // still recorded below, which avoids packing it again until it changes.
    m_indexScratch.clear();
    if (mesh.Validate()) {
        m_indexScratch.reserve(mesh.triangles.size());
        for (int index : mesh.triangles) m_indexScratch.push_back(static_cast<uint32_t>(index));
    }
    // The index buffer binding is part of the bound vertex array, so unbinding first keeps this
    // upload from altering an array that was left bound.
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(n * sizeof(MeshVertex)), m_meshScratch.data(), GL_DYNAMIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.ebo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_indexScratch.size() * sizeof(uint32_t)),
                 m_indexScratch.data(), GL_DYNAMIC_DRAW);
    gpu.indexCount = static_cast<int>(m_indexScratch.size());
    gpu.version = mesh.Version();
    return &gpu;
}

unsigned GlRenderer::UiTexture(const Texture* texture) { return texture ? TextureId(texture) : m_whiteTexture; }

// Gives the GL name of a texture, uploading it if its version changed, or 0 when there is nothing
// to sample: null, an unhandled type, or a render texture no camera has drawn yet. BindMaterial
// turns 0 into the white texture.
unsigned GlRenderer::TextureId(const Texture* texture) {
    if (!texture) return 0;
    if (const auto* rt = dynamic_cast<const RenderTexture*>(texture)) {
        auto it = m_targets.find(rt->InstanceId());
        return it != m_targets.end() && it->second.drawn ? it->second.color : 0;
    }
    const auto* image = dynamic_cast<const Texture2D*>(texture);
    if (!image) return 0;
    GpuTexture& gpu = m_textures[image->InstanceId()];
    if (gpu.texture && gpu.version == image->Version()) return gpu.texture;
    if (!gpu.texture) {
        glGenTextures(1, &gpu.texture);
        gpu.owner = const_cast<Texture2D*>(image);
    }
    glBindTexture(GL_TEXTURE_2D, gpu.texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Same size (a glyph atlas that gained glyphs, an edited image): refill the storage in place.
    if (gpu.width == image->Width() && gpu.height == image->Height())
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, image->Width(), image->Height(), GL_RGBA, GL_UNSIGNED_BYTE,
                        image->Pixels().data());
    else
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image->Width(), image->Height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     image->Pixels().data());
    gpu.width = image->Width();
    gpu.height = image->Height();
    const bool point = image->filter == TextureFilter::Point;
    // Glyphs are drawn near their raster size: mipmaps would only blur them and bleed neighbours
    // into each other (and cost a rebuild each time the atlas gains glyphs).
    const bool mipmaps = !point && image != m_glyphAtlas;
    if (mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
    // Texture parameters persist, so the limit has to go back to 1000, GL's default, for an image
    // that switches from point to smooth filtering.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, mipmaps ? 1000 : 0);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, point ? GL_NEAREST : (mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, point ? GL_NEAREST : GL_LINEAR);
    const GLint wrap = image->wrap == TextureWrap::Clamp ? GL_CLAMP_TO_EDGE : GL_REPEAT;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    // Filter and wrap are read on this upload path alone, so changing them on an image shows only
    // once its version changes too.
    gpu.version = image->Version();
    return gpu.texture;
}

// Draws one frame into m_output, by way of m_msaa when multisampling is on; nothing reaches the
// window until Present. The frame count keeps running while the per-frame counters restart at
// zero.
void GlRenderer::Render(World& world) {
    ++m_stats.frames;
    m_stats.cameras = m_stats.drawCalls = m_stats.renderers = m_stats.instances = m_stats.particles = 0;
    m_stats.uiBatches = 0;
    RenderRegistry* registry = RenderRegistry::Find(world);
    if (registry) registry->SetDrawn(true);
    const int w = registry ? registry->ScreenWidth() : 1080, h = registry ? registry->ScreenHeight() : 1920;
    if (!EnsureTarget(m_output, w, h, true, 0)) return;
    // Failure sets msaaSamples to 0, so this frame and later ones draw straight into m_output.
    if (m_options.msaaSamples > 0 && !EnsureTarget(m_msaa, w, h, false, m_options.msaaSamples)) m_options.msaaSamples = 0;
    m_width = w;
    m_height = h;

    const unsigned screenFbo = m_options.msaaSamples > 0 ? m_msaa.fbo : m_output.fbo;
    glBindFramebuffer(GL_FRAMEBUFFER, screenFbo);
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, w, h);
    glClearColor(0.f, 0.f, 0.f, 1.f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // The UiSystem (render phase, before this) has built this frame's canvas lists.
    m_glyphAtlas = &FontEngine::Of(world).Atlas().Texture();
    // The atlas pointer is refreshed before this frame's texture lookups, because TextureId
    // compares against it to leave mipmaps off.
    m_ui.BeginFrame(world.GetSystem<UiSystem>(), m_glyphAtlas);

    if (registry) {
        // Sorting a copy leaves the registry's own order alone. Swaps happen only on strictly
        // greater depth: 1, 0, 1 becomes 0, 1, 1 with the first 1 still ahead. A camera that fills
        // a texture needs a lower depth than one showing it in the same frame.
        m_cameraOrder.assign(registry->Cameras().begin(), registry->Cameras().end());
        // Ascending depth; equal depths keep the order they became live in.
        for (std::size_t i = 1; i < m_cameraOrder.size(); ++i)
            for (std::size_t j = i; j > 0 && m_cameraOrder[j - 1]->depth > m_cameraOrder[j]->depth; --j)
                std::swap(m_cameraOrder[j - 1], m_cameraOrder[j]);
        // The first light in the registry serves every camera; the rest are not used.
        const Light* light = registry->Lights().empty() ? nullptr : registry->Lights().front();
        const RenderSettings& settings = registry->Settings() ? *registry->Settings() : RenderSettings::Defaults();
        for (const Camera* camera : m_cameraOrder) RenderCamera(*camera, *registry, light, settings);
    }
    GlUiPass::Target overlay;
    overlay.width = w;
    overlay.height = h;
    overlay.bounds = {0.f, 0.f, static_cast<float>(w), static_cast<float>(h)};
    overlay.screen = {static_cast<float>(w), static_cast<float>(h)};
    // The last camera may have left a render texture's framebuffer bound, so the screen target is
    // bound again.
    glBindFramebuffer(GL_FRAMEBUFFER, screenFbo);
    const int uiCalls = m_ui.DrawOverlays(overlay, *this);
    m_stats.uiBatches += uiCalls;
    m_stats.drawCalls += uiCalls;
    glDisable(GL_SCISSOR_TEST);

    // Blits obey the scissor test, hence the disable above. Source and destination rectangles are
    // equal, as a multisample resolve requires, and afterwards m_output holds the single-sampled
    // image that Present and ReadPixels use.
    if (m_options.msaaSamples > 0) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, m_msaa.fbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, m_output.fbo);
        glBlitFramebuffer(0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glBindVertexArray(0);
    m_hasFrame = true;
    if (m_stats.frames % 120 == 0) PurgeUnused();
}

// Draws one camera from shadows to canvases. The queue, light, matrices and settings go into
// members that ShadowPass, DrawItems and BindMaterial read, so they hold good only for the camera
// being drawn.
void GlRenderer::RenderCamera(const Camera& camera, const RenderRegistry& registry, const Light* light,
                              const RenderSettings& settings) {
    unsigned fbo = m_options.msaaSamples > 0 ? m_msaa.fbo : m_output.fbo;
    int targetW = m_width, targetH = m_height;
    // A camera with a target texture bypasses multisampling and draws straight into that texture's
    // own framebuffer. Marking it drawn lets TextureId hand it to materials.
    if (const RenderTexture* rt = camera.targetTexture.Get()) {
        Target& target = m_targets[rt->InstanceId()];
        target.owner = const_cast<RenderTexture*>(rt);
        if (!EnsureTarget(target, rt->Width(), rt->Height(), true, 0)) return;
        fbo = target.fbo;
        target.drawn = true;
        targetW = rt->Width();
        targetH = rt->Height();
    }
    // Sizes are rounded and origins truncated: a width of 539.6 gives 540, an x of 10.7 gives 10.
    // An empty rectangle skips the camera before it is counted.
    const Rect px = camera.PixelRect();
    const int vx = static_cast<int>(px.x), vy = static_cast<int>(px.y);
    const int vw = static_cast<int>(px.width + 0.5f), vh = static_cast<int>(px.height + 0.5f);
    if (vw <= 0 || vh <= 0) return;
    ++m_stats.cameras;

    m_light = light && light->intensity > 0.f ? light : nullptr;
    m_shadowsOn = m_light && m_light->shadows != LightShadows::None && m_light->shadowStrength > 0.f;
    Matrix4x4 lightViewProj;
    if (m_shadowsOn)
        lightViewProj = RenderQueue::FitShadowBox(camera, m_light->GetTransform().GetRotation(), m_light->shadowDistance,
                                                  m_options.shadowMapSize);
    m_queue.Build(registry, camera, m_shadowsOn ? &lightViewProj : nullptr);
    m_stats.renderers += m_queue.VisibleRenderers();
    m_stats.particles += m_queue.ParticleCount();
    // Must come before ShadowPass, since shadow and camera draws read the same instance buffer.
    // Each camera replaces the previous one's data, while draws already issued keep the old
    // storage.
    Upload();

    if (m_shadowsOn) {
        ShadowPass(lightViewProj);
        // Light clip space runs from -1 to 1, but texture coordinates and stored depth run from 0
        // to 1. Each axis is halved, then shifted: -1 becomes 0, 0 becomes 0.5 and 1 stays 1.
        Matrix4x4 bias = Matrix4x4::Translate({0.5f, 0.5f, 0.5f}) * Matrix4x4::Scale({0.5f, 0.5f, 0.5f});
        m_shadowMatrix = bias * lightViewProj;
    }

    m_viewProj = camera.ViewProjectionMatrix();
    m_cameraPos = camera.GetTransform().GetPosition();
    m_settings = &settings;
    // ShadowPass leaves its own framebuffer and viewport set, so the camera's come after it. The
    // scissor confines the clears below to the camera's rectangle, which a viewport does not do,
    // and depth writes must be on or the depth clear has no effect.
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glViewport(vx, vy, vw, vh);
    glScissor(vx, vy, vw, vh);
    glEnable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    switch (camera.clearFlags) {
        case CameraClearFlags::SolidColor: {
            const Color c = camera.backgroundColor;
            glClearColor(c.r, c.g, c.b, c.a);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            break;
        }
        case CameraClearFlags::Sky: glClear(GL_DEPTH_BUFFER_BIT); break;  // the sky fills in after the opaque pass
        case CameraClearFlags::DepthOnly: glClear(GL_DEPTH_BUFFER_BIT); break;
        case CameraClearFlags::Nothing: break;
    }

    glEnable(GL_DEPTH_TEST);
    // LEQUAL lets the sky at the far plane pass against the cleared depth of 1; LESS would reject
    // it.
    glDepthFunc(GL_LEQUAL);
    glFrontFace(GL_CW);  // triangles are clockwise seen from the front (left-handed world)
    // Forces BindMaterial to select a program and send this camera's values, which it does only on
    // a program switch.
    m_boundProgram = -1;
    DrawItems(m_queue.Opaque(), false);
    if (camera.clearFlags == CameraClearFlags::Sky) {
        // At the far plane behind the opaque pass: only pixels nothing covers are shaded.
        glDisable(GL_BLEND);
        glDepthMask(GL_FALSE);
        glDisable(GL_CULL_FACE);
        m_sky.Use();
        // The sky program is now current, so the remembered index no longer matches GL; the reset
        // makes the transparent pass select its program again.
        m_boundProgram = -1;
        SetMat4(m_skyInvViewProj, m_viewProj.Inverse());
        SetColor3(m_skyTop, settings.skyTop);
        SetColor3(m_skyHorizon, settings.skyHorizon);
        SetColor3(m_skyGround, settings.skyGround);
        // The three vertices have no attributes, but a core profile still needs a vertex array
        // bound to draw.
        glBindVertexArray(m_emptyVao);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        ++m_stats.drawCalls;
    }
    DrawItems(m_queue.Transparent(), true);

    // Canvases seen through this camera. Their vertices are screen pixels of the world's
    // screen; a camera drawing into a texture maps that screen onto the texture.
    GlUiPass::Target ui;
    ui.width = targetW;
    ui.height = targetH;
    ui.bounds = {static_cast<float>(vx), static_cast<float>(vy), static_cast<float>(vw), static_cast<float>(vh)};
    ui.screen = {static_cast<float>(m_width), static_cast<float>(m_height)};
    const int uiCalls = m_ui.DrawCameraCanvases(camera, ui, *this);
    m_stats.uiBatches += uiCalls;
    m_stats.drawCalls += uiCalls;
    glViewport(vx, vy, vw, vh);
    // Transparent items switch depth writes off, and glClear leaves the depth buffer alone while
    // they are off, so they must be on again before the next clear.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_SCISSOR_TEST);
}

// Both arrays go up whole, so an item's first indexes straight into them: matrices for mesh items,
// vertices for dynamic ones.
void GlRenderer::Upload() {
    const auto& inst = m_queue.Instances();
    StreamUpload(GL_ARRAY_BUFFER, m_instanceVbo, m_instanceCapacity, inst.data(), inst.size() * sizeof(Matrix4x4));
    const auto& verts = m_queue.Vertices();
    StreamUpload(GL_ARRAY_BUFFER, m_dynamicVbo, m_dynamicCapacity, verts.data(), verts.size() * sizeof(DynamicVertex));
}

// Fills the shadow map with depth seen from the light. It draws from the current camera's queue,
// so the map is redone for each camera that has shadows.
void GlRenderer::ShadowPass(const Matrix4x4& lightViewProj) {
    const int size = m_options.shadowMapSize;
    glBindFramebuffer(GL_FRAMEBUFFER, m_shadowFbo);
    glViewport(0, 0, size, size);
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glClear(GL_DEPTH_BUFFER_BIT);
    // Back faces cast: closed shapes then keep their lit front faces clear of their own depth
    // (less acne), and half the triangles never reach the rasteriser. Open shapes cast from
    // the side facing away from the light only.
    glFrontFace(GL_CW);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_FRONT);
    // The positive offset pushes stored depth away from the light, more so on steep slopes, which
    // reduces self-shadowing. It has to be switched off after the loop, or camera draws would be
    // shifted too.
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.f, 2.f);
    m_depth.Use();
    SetMat4(m_depthViewProj, lightViewProj);
    for (const DrawItem& item : m_queue.Shadow()) {
        // An upload in EnsureMesh changes the vertex array and buffer bindings, so both are bound
        // after it.
        GpuMesh* gpu = EnsureMesh(*item.mesh);
        if (!gpu || gpu->indexCount == 0) continue;
        glBindVertexArray(gpu->vao);
        glBindBuffer(GL_ARRAY_BUFFER, m_instanceVbo);
        InstanceAttribs(item.first);
        glDrawElementsInstanced(GL_TRIANGLES, gpu->indexCount, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(item.count));
        ++m_stats.drawCalls;
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
}

// Draws the items in the order the queue supplies, without sorting. BindMaterial runs only when
// material, texture or shadow reception differs from the previous item, so equal neighbours save
// state changes.
void GlRenderer::DrawItems(const std::vector<DrawItem>& items, bool transparent) {
    const Material* lastMaterial = nullptr;
    const Texture* lastTexture = nullptr;
    bool lastReceive = false;
    for (const DrawItem& item : items) {
        const Material& m = *item.material;
        // Transparent surfaces are tested against depth but do not write it, so they never hide
        // each other, and both of their faces are drawn.
        if (transparent) {
            glEnable(GL_BLEND);
            glDepthMask(GL_FALSE);
            glDisable(GL_CULL_FACE);
            // Additive items add light without darkening what lies behind. In the other case alpha
            // has its own factors so that coverage builds up in the target: 0.5 over 0.5 gives
            // 0.75, where the colour factors would give 0.5.
            if (m.shader == ShaderKind::Additive)
                glBlendFunc(GL_SRC_ALPHA, GL_ONE);
            else
                glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        } else {
            glDisable(GL_BLEND);
            glDepthMask(GL_TRUE);
            glEnable(GL_CULL_FACE);
            glCullFace(GL_BACK);
        }
        if (&m != lastMaterial || item.texture != lastTexture || item.receiveShadows != lastReceive || m_boundProgram < 0) {
            BindMaterial(item);
            lastMaterial = &m;
            lastTexture = item.texture;
            lastReceive = item.receiveShadows;
        }
        if (item.type == DrawItem::Type::Dynamic) {
            glBindVertexArray(m_dynamicVao);
            // Attributes whose array is disabled read a constant held by the context, not by the
            // vertex array. The normal points up.
            glDisableVertexAttribArray(1);
            glVertexAttrib3f(1, 0.f, 1.f, 0.f);
            // Generated geometry is already in world space: an identity model matrix.
            glVertexAttrib4f(kModelAttrib + 0, 1.f, 0.f, 0.f, 0.f);
            glVertexAttrib4f(kModelAttrib + 1, 0.f, 1.f, 0.f, 0.f);
            glVertexAttrib4f(kModelAttrib + 2, 0.f, 0.f, 1.f, 0.f);
            glVertexAttrib4f(kModelAttrib + 3, 0.f, 0.f, 0.f, 1.f);
            glDrawArrays(GL_TRIANGLES, static_cast<GLint>(item.first), static_cast<GLsizei>(item.count));
            ++m_stats.drawCalls;
            continue;
        }
        GpuMesh* gpu = EnsureMesh(*item.mesh);
        if (gpu && gpu->indexCount > 0) DrawMesh(item, *gpu);
    }
}

// Expects the item's material to be bound already. Instances are counted here but not in
// ShadowPass, while draw calls are counted in both.
void GlRenderer::DrawMesh(const DrawItem& item, const GpuMesh& gpu) {
    glBindVertexArray(gpu.vao);
    glBindBuffer(GL_ARRAY_BUFFER, m_instanceVbo);
    InstanceAttribs(item.first);
    glDrawElementsInstanced(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(item.count));
    ++m_stats.drawCalls;
    m_stats.instances += static_cast<int>(item.count);
}

// Sends an item's uniforms and textures, switching program if needed. Program 0 is lit and 1
// serves every other shader kind, additive included; blending itself is set by DrawItems.
void GlRenderer::BindMaterial(const DrawItem& item) {
    const Material& m = *item.material;
    const RenderSettings& s = *m_settings;
    const bool lit = m.shader == ShaderKind::Lit;
    const int program = lit ? 0 : 1;
    // Uniform values stay with their program, so the per-camera ones need sending only on a switch
    // or after m_boundProgram was reset to -1.
    if (program != m_boundProgram) {
        (lit ? m_lit : m_unlit).Use();
        m_boundProgram = program;
        // Per-camera values, set once per program switch.
        if (lit) {
            SetMat4(m_litU.viewProj, m_viewProj);
            SetVec3(m_litU.cameraPos, m_cameraPos);
            const Vector3 dir = m_light ? m_light->GetTransform().Forward() : Vector3{0.3f, -1.f, 0.4f}.Normalized();
            SetVec3(m_litU.lightDir, dir);
            // Intensity scales after the conversion to linear: a channel of 0.5 at intensity 2
            // gives about 0.435. Without a light the colour is black.
            const Color lc = m_light ? LinearColor(m_light->color, m_light->intensity) : Color::Black();
            SetColor3(m_litU.lightColor, lc);
            SetColor3(m_litU.ambientSky, LinearColor(s.ambientSky, s.ambientIntensity));
            SetColor3(m_litU.ambientGround, LinearColor(s.ambientGround, s.ambientIntensity));
            SetColor3(m_litU.fogColor, LinearColor(s.fogColor));
            SetMat4(m_litU.shadowMatrix, m_shadowMatrix);
            glUniform1i(m_litU.shadowSoft, m_light && m_light->shadows == LightShadows::Soft ? 1 : 0);
            glUniform1f(m_litU.shadowStrength, m_light ? math::Clamp01(m_light->shadowStrength) : 0.f);
            // One texel in texture coordinates: a 2048 map gives about 0.000488.
            glUniform1f(m_litU.shadowTexel, 1.f / static_cast<float>(m_options.shadowMapSize));
            glUniform1f(m_litU.shadowBias, m_light ? m_light->shadowBias : 0.f);
            glActiveTexture(GL_TEXTURE2);
            glBindTexture(GL_TEXTURE_2D, m_shadowMap);
        } else {
            SetMat4(m_unlitU.viewProj, m_viewProj);
            SetVec3(m_unlitU.cameraPos, m_cameraPos);
            SetColor3(m_unlitU.fogColor, s.fogColor);
        }
    }
    const int locColor = lit ? m_litU.color : m_unlitU.color;
    const int locHasTex = lit ? m_litU.hasTex : m_unlitU.hasTex;
    const int locST = lit ? m_litU.mainST : m_unlitU.mainST;
    const int locHasMask = lit ? m_litU.hasMask : m_unlitU.hasMask;
    const int locMaskOffset = lit ? m_litU.maskOffset : m_unlitU.maskOffset;
    const int locProgress = lit ? m_litU.progress : m_unlitU.progress;
    const int locFog = lit ? m_litU.fog : m_unlitU.fog;

    glUniform4f(locColor, m.color.r, m.color.g, m.color.b, m.color.a);
    // A texture on the item takes precedence over the material's main texture.
    const unsigned tex = TextureId(item.texture ? item.texture : m.mainTexture.Get());
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, tex ? tex : m_whiteTexture);
    glUniform1i(locHasTex, tex ? 1 : 0);
    // The two float properties add to the material's own offset: 0.25 with _TEX01_U at 0.5 gives
    // 0.75.
    const Vector2 offset = m.mainTextureOffset + Vector2{m.GetFloat("_TEX01_U"), m.GetFloat("_TEX01_V")};
    glUniform4f(locST, m.mainTextureScale.x, m.mainTextureScale.y, offset.x, offset.y);
    const unsigned mask = TextureId(m.GetTexture("_MaskTex"));
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, mask ? mask : m_whiteTexture);
    glUniform1i(locHasMask, mask ? 1 : 0);
    const Vector2 maskOffset = m.GetTextureOffset("_MaskTex");
    glUniform2f(locMaskOffset, maskOffset.x, maskOffset.y);
    // A material without _Progress sends -1, which stays distinct from a real progress of 0.
    glUniform1f(locProgress, m.HasFloat("_Progress") ? m.GetFloat("_Progress") : -1.f);
    // The mode travels in the fourth component: 0 for no fog, 1 for linear, 2 for any other mode.
    // Either the settings or the material can turn fog off.
    const float fogMode = !s.fog || !m.receiveFog ? 0.f : (s.fogMode == FogMode::Linear ? 1.f : 2.f);
    glUniform4f(locFog, s.fogStart, s.fogEnd, s.fogDensity, fogMode);
    if (lit) {
        glUniform1f(m_litU.smoothness, math::Clamp01(m.smoothness));
        SetColor3(m_litU.emission, m.emission);
        // Light and item must both allow shadows. While m_shadowsOn is false the map and matrix
        // may be left over from an earlier camera, so the flag has to be 0.
        glUniform1i(m_litU.shadowOn, m_shadowsOn && item.receiveShadows ? 1 : 0);
    } else {
        glUniform1i(m_unlitU.soft, m.GetFloat("_SoftParticle") > 0.5f ? 1 : 0);
        glUniform1i(m_unlitU.additive, m.shader == ShaderKind::Additive ? 1 : 0);
    }
    glActiveTexture(GL_TEXTURE0);
}

// Frees the GL objects of entries whose owner handle tests false. Render calls it every 120
// frames, so copies can outlive their owners for a while. It runs after drawing, when no GpuMesh
// pointer is in use, and continues from the iterator erase returns because the old one is invalid.
void GlRenderer::PurgeUnused() {
    for (auto it = m_meshes.begin(); it != m_meshes.end();) {
        if (it->second.owner) {
            ++it;
            continue;
        }
        glDeleteVertexArrays(1, &it->second.vao);
        glDeleteBuffers(1, &it->second.vbo);
        glDeleteBuffers(1, &it->second.ebo);
        it = m_meshes.erase(it);
    }
    for (auto it = m_textures.begin(); it != m_textures.end();) {
        if (it->second.owner) {
            ++it;
            continue;
        }
        glDeleteTextures(1, &it->second.texture);
        it = m_textures.erase(it);
    }
    for (auto it = m_targets.begin(); it != m_targets.end();) {
        if (it->second.owner) {
            ++it;
            continue;
        }
        DestroyTarget(it->second);
        it = m_targets.erase(it);
    }
}

// Copies the last frame out as tightly packed RGBA, top row first; 1080 by 1920 takes 8294400
// bytes. Before the first frame it returns false and leaves the arguments untouched. It reads
// m_output because glReadPixels cannot read a multisampled framebuffer.
bool GlRenderer::ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) {
    if (!m_hasFrame) return false;
    width = m_width;
    height = m_height;
    rgba.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4u);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m_output.fbo);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    // GL rows start at the bottom; images start at the top.
    const std::size_t row = static_cast<std::size_t>(width) * 4u;
    m_rowScratch.resize(row);
    // Rows swap in pairs from the outside in. With a height of 5, rows 0 and 4 then 1 and 3 swap,
    // and row 2 stays.
    for (int y = 0; y < height / 2; ++y) {
        uint8_t* a = rgba.data() + static_cast<std::size_t>(y) * row;
        uint8_t* b = rgba.data() + static_cast<std::size_t>(height - 1 - y) * row;
        std::memcpy(m_rowScratch.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, m_rowScratch.data(), row);
    }
    return true;
}

// Like ReadPixels, but for a camera's target texture, and false until a camera has drawn into it.
// The buffer is sized from the stored target, that is, from the size the texture had when last
// drawn.
bool GlRenderer::ReadTexture(const RenderTexture& texture, std::vector<uint8_t>& rgba) {
    auto it = m_targets.find(texture.InstanceId());
    if (it == m_targets.end() || !it->second.drawn) return false;
    const Target& t = it->second;
    rgba.resize(static_cast<std::size_t>(t.width) * static_cast<std::size_t>(t.height) * 4u);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, t.fbo);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, t.width, t.height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    const std::size_t row = static_cast<std::size_t>(t.width) * 4u;
    m_rowScratch.resize(row);
    for (int y = 0; y < t.height / 2; ++y) {
        uint8_t* a = rgba.data() + static_cast<std::size_t>(y) * row;
        uint8_t* b = rgba.data() + static_cast<std::size_t>(t.height - 1 - y) * row;
        std::memcpy(m_rowScratch.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, m_rowScratch.data(), row);
    }
    return true;
}

// Copies the last frame to the window's framebuffer, whose size in pixels is w by h. The scissor
// goes off first because both the clear, which blackens the bars, and the blit obey it.
void GlRenderer::Present(int w, int h) {
    if (!m_hasFrame) return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m_output.fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, w, h);
    glClearColor(0.f, 0.f, 0.f, 1.f);
    glClear(GL_COLOR_BUFFER_BIT);
    // Keep the image's shape: fit it into the drawable, centred.
    const float scale = std::min(static_cast<float>(w) / static_cast<float>(m_width),
                                 static_cast<float>(h) / static_cast<float>(m_height));
    // A 1080 by 1920 image in a 1920 by 1080 window gets scale 0.5625, so it becomes 607 by 1080
    // and starts at x 656, y 0. Truncation keeps it from exceeding the window.
    const int dw = static_cast<int>(static_cast<float>(m_width) * scale), dh = static_cast<int>(static_cast<float>(m_height) * scale);
    const int dx = (w - dw) / 2, dy = (h - dh) / 2;
    glBlitFramebuffer(0, 0, m_width, m_height, dx, dy, dx + dw, dy + dh, GL_COLOR_BUFFER_BIT,
                      dw == m_width && dh == m_height ? GL_NEAREST : GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace eng
