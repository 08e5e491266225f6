/*
 * Draws the canvas UI from one shared vertex buffer and one shared index buffer. BeginFrame turns
 * the UI's draw order into spans, one per canvas, and uploads the geometry only when it has
 * changed; it has to run before the draw calls of a frame, which read those spans.
 * DrawCameraCanvases then picks the spans of one camera and DrawOverlays those without a camera.
 * Both bracket their work with BeginDraw and EndDraw and issue one GL draw per visible batch
 * through DrawSpan.
 */
#include "engine/render/GlUiPass.h"

#include <algorithm>
#include <cmath>

#include <epoxy/gl.h>

#include "engine/core/Camera.h"
#include "engine/core/RenderTexture.h"
#include "engine/render/GlShaderSources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiSystem.h"

namespace eng {

namespace {

// Nested canvases take render mode, camera and plane distance from the topmost canvas, so
// BeginFrame reads those from here and not from the canvas itself.
const Canvas& RootOf(const Canvas& canvas) {
    const Canvas* c = &canvas;
    while (const Canvas* up = c->GetParentCanvas()) c = up;
    return *c;
}

// Grows `buffer` to hold `bytes` with room to spare, or orphans its storage so this frame's
// writes never wait on the last frame's draws.
void Reserve(GLenum target, GLuint buffer, std::size_t& capacity, std::size_t bytes) {
    glBindBuffer(target, buffer);
    // Growth adds half again with a floor of 16 KiB: 1000 bytes reserve 16384, 20000 reserve
    // 30000. Capacity never shrinks.
    if (bytes > capacity) capacity = std::max<std::size_t>(bytes + bytes / 2, 16 * 1024);
    // This discards the old contents even when the size is unchanged, so the caller must rewrite
    // everything it draws from. The buffer stays bound for the writes that follow.
    glBufferData(target, static_cast<GLsizeiptr>(capacity), nullptr, GL_STREAM_DRAW);
}

}  // namespace

// Needs the GL context that owns these objects to be current.
GlUiPass::~GlUiPass() {
    if (m_vao) glDeleteVertexArrays(1, &m_vao);
    if (m_vbo) glDeleteBuffers(1, &m_vbo);
    if (m_ebo) glDeleteBuffers(1, &m_ebo);
}

bool GlUiPass::Init(std::string& error) {
    if (!m_program.Build("Ui", GlShaderSources::UiVertex, GlShaderSources::UiFragment, error)) return false;
    m_toTarget = m_program.Uniform("uToTarget");
    m_targetSize = m_program.Uniform("uTargetSize");
    m_depth = m_program.Uniform("uDepth");
    m_snap = m_program.Uniform("uSnap");
    m_premultiplied = m_program.Uniform("uPremultiplied");
    m_program.Use();
    // Sampler uniforms are set on the program in use, hence Use() first. Unit 0 matches the
    // glActiveTexture call in BeginDraw.
    glUniform1i(m_program.Uniform("uMainTex"), 0);

    glGenVertexArrays(1, &m_vao);
    glGenBuffers(1, &m_vbo);
    glGenBuffers(1, &m_ebo);
    glBindVertexArray(m_vao);
    glBindBuffer(GL_ARRAY_BUFFER, m_vbo);
    // Locations 0, 2 and 3 are those declared in the UiVertex shader; 1 is not used by it.
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex),
                          reinterpret_cast<const void*>(offsetof(UiVertex, x)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex),
                          reinterpret_cast<const void*>(offsetof(UiVertex, u)));
    glEnableVertexAttribArray(3);
    // RGBA8 with r in the lowest byte: the bytes lie in memory as r, g, b, a.
    glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(UiVertex),
                          reinterpret_cast<const void*>(offsetof(UiVertex, color)));
    // Bound while the vertex array is bound, so the array records it and later draws need only
    // bind the array.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_ebo);
    glBindVertexArray(0);
    m_spans.reserve(16);
    m_uploadedOrder.reserve(16);
    return true;
}

void GlUiPass::BeginFrame(const UiSystem* ui, const Texture* glyphAtlas) {
    m_glyphAtlas = glyphAtlas;
    m_spans.clear();
    // Without spans both draw methods return 0 and touch no GL state.
    if (!ui || ui->DrawOrder().empty()) return;
    const auto& order = ui->DrawOrder();
    // The rebuild count stands for changed geometry and the order comparison for canvases added,
    // removed or moved. Both matter, because buffer offsets follow from the order.
    const bool same = ui == m_uploadedUi && ui->RebuildCount() == m_uploadedRebuilds &&
                      std::equal(order.begin(), order.end(), m_uploadedOrder.begin(), m_uploadedOrder.end());
    std::int32_t vertices = 0;
    std::uint32_t indices = 0;
    for (const Canvas* canvas : order) {
        const UiDrawList& list = canvas->GetDrawList();
        const Canvas& root = RootOf(*canvas);
        // Each canvas's indices start at zero, so its span records where its data begins. After a
        // canvas with 40 vertices and 60 indices, the next one gets base vertex 40 and first index
        // 60. The plane distance of -1 means no depth test.
        Span span{canvas, nullptr, -1.f, vertices, indices};
        // Spans are rebuilt even when the upload is skipped, so a changed mode or camera takes
        // effect at once. A span whose camera stays null is drawn by DrawOverlays.
        if (root.renderMode != CanvasRenderMode::ScreenSpaceOverlay && canvas->UsesCamera()) {
            span.camera = root.worldCamera.Get();
            if (root.renderMode == CanvasRenderMode::ScreenSpaceCamera)
                span.planeDistance = root.planeDistance;
        }
        m_spans.push_back(span);
        vertices += static_cast<std::int32_t>(list.Vertices().size());
        indices += static_cast<std::uint32_t>(list.Indices().size());
    }
    if (!same) Upload(*ui);
}

void GlUiPass::Upload(const UiSystem& ui) {
    // Sizes are summed first because Reserve throws away the contents, so it can run only once per
    // buffer, before any write.
    std::size_t vertexBytes = 0, indexBytes = 0;
    for (const Canvas* canvas : ui.DrawOrder()) {
        vertexBytes += canvas->GetDrawList().Vertices().size() * sizeof(UiVertex);
        indexBytes += canvas->GetDrawList().Indices().size() * sizeof(std::uint32_t);
    }
    glBindVertexArray(m_vao);  // the index buffer binding belongs to the vertex array
    Reserve(GL_ARRAY_BUFFER, m_vbo, m_vertexCapacity, vertexBytes);
    Reserve(GL_ELEMENT_ARRAY_BUFFER, m_ebo, m_indexCapacity, indexBytes);
    std::size_t vertexAt = 0, indexAt = 0;
    // Must walk the canvases in the same order as BeginFrame, packed without gaps, or the spans
    // would point at another canvas's data.
    for (const Canvas* canvas : ui.DrawOrder()) {
        const UiDrawList& list = canvas->GetDrawList();
        const std::size_t vb = list.Vertices().size() * sizeof(UiVertex);
        const std::size_t ib = list.Indices().size() * sizeof(std::uint32_t);
        if (vb)
            glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(vertexAt), static_cast<GLsizeiptr>(vb),
                            list.Vertices().data());
        if (ib)
            glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLintptr>(indexAt),
                            static_cast<GLsizeiptr>(ib), list.Indices().data());
        vertexAt += vb;
        indexAt += ib;
    }
    glBindVertexArray(0);
    // Remembers what the buffers hold, for the comparison in the next BeginFrame.
    m_uploadedUi = &ui;
    m_uploadedRebuilds = ui.RebuildCount();
    m_uploadedOrder.assign(ui.DrawOrder().begin(), ui.DrawOrder().end());
}

int GlUiPass::DrawCameraCanvases(const Camera& camera, const Target& target, TextureSource& textures) {
    int calls = 0;
    bool begun = false;
    for (const Span& span : m_spans) {
        if (span.camera != &camera) continue;
        // GL state is set up at the first matching span, so a camera without canvases costs no
        // state changes.
        if (!begun) BeginDraw(target);
        begun = true;
        float depth = 0.f;
        if (span.planeDistance >= 0.f) {
            // The plane's depth in this camera's projection: nearer scene geometry covers it. A
            // plane outside the clip range is kept just inside, so the canvas still shows.
            const Vector4 clip = camera.ProjectionMatrix() * Vector4{0.f, 0.f, span.planeDistance, 1.f};
            // Clip depth divided by w gives -1..1: z = 120 with w = 100 yields 1.2 and is held at
            // 0.99999. A w of zero falls back to 0 instead of dividing.
            depth = std::clamp(clip.w != 0.f ? clip.z / clip.w : 0.f, -0.99999f, 0.99999f);
            glEnable(GL_DEPTH_TEST);
            glDepthFunc(GL_LEQUAL);
        } else {
            // Set per span, since a span with a plane distance may have switched the test on just
            // before.
            glDisable(GL_DEPTH_TEST);
        }
        calls += DrawSpan(span, target, depth, textures);
    }
    if (begun) EndDraw();
    return calls;
}

int GlUiPass::DrawOverlays(const Target& target, TextureSource& textures) {
    int calls = 0;
    bool begun = false;
    for (const Span& span : m_spans) {
        if (span.camera) continue;
        if (!begun) {
            BeginDraw(target);
            glDisable(GL_DEPTH_TEST);
        }
        begun = true;
        calls += DrawSpan(span, target, 0.f, textures);
    }
    if (begun) EndDraw();
    return calls;
}

void GlUiPass::BeginDraw(const Target& target) {
    m_program.Use();
    glBindVertexArray(m_vao);
    glViewport(0, 0, target.width, target.height);
    glEnable(GL_SCISSOR_TEST);
    // Quads show whichever way they wind, for example when mirrored.
    glDisable(GL_CULL_FACE);
    // Canvases test against scene depth but do not write it, so they never hide one another by
    // depth; draw order decides.
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glActiveTexture(GL_TEXTURE0);
    // Scale from screen pixels to target pixels: a 1920 wide screen drawn into a 960 wide target
    // gives 0.5. An empty screen size falls back to 1. Scissor repeats this scale, and the two
    // must agree or clipping drifts from the geometry.
    const float sx = target.screen.x > 0.f ? static_cast<float>(target.width) / target.screen.x : 1.f;
    const float sy = target.screen.y > 0.f ? static_cast<float>(target.height) / target.screen.y : 1.f;
    glUniform2f(m_toTarget, sx, sy);
    glUniform2f(m_targetSize, static_cast<float>(target.width), static_cast<float>(target.height));
}

void GlUiPass::EndDraw() {
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);  // clears honour the mask
}

// Intersects the target's bounds, already in target pixels, with the batch's clip, which is scaled
// first. Taking min and max of the edges accepts rectangles with negative size. Rounding edges
// 10.4 and 20.6 to 10 and 21 keeps pixels 10 to 20, whose centres are 10.5 to 20.5.
void GlUiPass::Scissor(const Target& target, const Rect* clip) {
    // Clip rectangles are screen pixels; a pixel is kept when its centre is inside.
    float x0 = std::min(target.bounds.XMin(), target.bounds.XMax()),
          x1 = std::max(target.bounds.XMin(), target.bounds.XMax());
    float y0 = std::min(target.bounds.YMin(), target.bounds.YMax()),
          y1 = std::max(target.bounds.YMin(), target.bounds.YMax());
    if (clip) {
        const float sx = target.screen.x > 0.f ? static_cast<float>(target.width) / target.screen.x : 1.f;
        const float sy = target.screen.y > 0.f ? static_cast<float>(target.height) / target.screen.y : 1.f;
        x0 = std::max(x0, std::min(clip->XMin(), clip->XMax()) * sx);
        x1 = std::min(x1, std::max(clip->XMin(), clip->XMax()) * sx);
        y0 = std::max(y0, std::min(clip->YMin(), clip->YMax()) * sy);
        y1 = std::min(y1, std::max(clip->YMin(), clip->YMax()) * sy);
    }
    const int ix0 = static_cast<int>(std::lround(x0)), iy0 = static_cast<int>(std::lround(y0));
    // When the rectangles do not overlap, the far edge is raised to the near one. That gives a
    // zero size, which draws nothing, where a negative size would be a GL error that leaves the
    // previous scissor in place.
    const int ix1 = std::max(ix0, static_cast<int>(std::lround(x1))),
              iy1 = std::max(iy0, static_cast<int>(std::lround(y1)));
    glScissor(ix0, iy0, ix1 - ix0, iy1 - iy0);
}

int GlUiPass::DrawSpan(const Span& span, const Target& target, float depth, TextureSource& textures) {
    glUniform1f(m_depth, depth);
    int calls = 0;
    // -1 matches neither 0 nor 1, so the first drawn batch sets both states whatever the previous
    // span left behind.
    int lastPremultiplied = -1, lastSnap = -1;
    for (const UiBatch& batch : span.canvas->GetDrawList().Batches()) {
        if (batch.indexCount == 0) continue;
        const bool glyphs = batch.texture && batch.texture == m_glyphAtlas;
        const unsigned texture = textures.UiTexture(batch.texture);
        if (!texture) continue;
        // Camera images hold premultiplied colour, so a render texture needs the other shader path
        // and blend function; the two are switched together.
        const int premultiplied = dynamic_cast<const RenderTexture*>(batch.texture) ? 1 : 0;
        if (premultiplied != lastPremultiplied) {
            glUniform1i(m_premultiplied, premultiplied);
            // Alpha uses GL_ONE as source factor in both cases so that coverage adds up properly
            // in the target: 0.5 over an empty pixel stores 0.5, where GL_SRC_ALPHA would store
            // 0.25.
            if (premultiplied)
                glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            else
                glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            lastPremultiplied = premultiplied;
        }
        if (const int snap = glyphs ? 1 : 0; snap != lastSnap) {
            glUniform1i(m_snap, snap);
            lastSnap = snap;
        }
        glBindTexture(GL_TEXTURE_2D, texture);
        Scissor(target, batch.clipped ? &batch.clip : nullptr);
        // GL wants a byte offset into the index buffer: span start 60 plus batch start 12 is index
        // 72, at byte 288. The base vertex is added by GL to each index read.
        const auto offset =
            static_cast<std::uintptr_t>(span.firstIndex + batch.firstIndex) * sizeof(std::uint32_t);
        glDrawElementsBaseVertex(GL_TRIANGLES, static_cast<GLsizei>(batch.indexCount), GL_UNSIGNED_INT,
                                 reinterpret_cast<const void*>(offset), span.baseVertex);
        ++calls;
    }
    return calls;
}

}  // namespace eng
