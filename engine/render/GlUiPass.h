#pragma once
// The canvas UI pass of the GL renderer.
//
// Once a frame, before any camera draws, `BeginFrame` takes the UiSystem's sorting roots in
// draw order and copies all their draw lists into one vertex and one index buffer (skipped when
// no canvas was rebuilt and the order is unchanged). Camera canvases (screen-space camera and
// world space) are then drawn right after their camera, inside its viewport; screen-space
// camera canvases sit at their plane distance in the camera's depth buffer, so nearer 3D
// objects cover them. Overlay canvases (and camera canvases whose camera is gone) are drawn
// last, over everything. Each batch is one indexed call: its texture bound (straight alpha for
// images and glyphs, premultiplied for camera images), scissored to its clip rectangle. Glyph
// quads are snapped to whole target pixels. Nothing here allocates once the buffers and the
// canvas list have grown to the scene.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"
#include "engine/render/GlProgram.h"

namespace eng {

class Camera;
class Canvas;
class Texture;
class UiSystem;

class GlUiPass {
public:
    /// The renderer's texture cache, as the pass needs it.
    class TextureSource {
    public:
        virtual ~TextureSource() = default;
        /// GL name of `texture`, uploaded on first use and again when its Version changes; a
        /// white 1×1 texture for null; 0 when it cannot be drawn (a camera image never drawn).
        virtual unsigned UiTexture(const Texture* texture) = 0;
    };

    /// Where canvases land: the bound framebuffer's size and the rectangle they may touch.
    struct Target {
        int width = 0, height = 0;  ///< [Units: pixels] framebuffer size
        Rect bounds;                ///< [Units: target pixels] viewport the canvases are cut to
        Vector2 screen;             ///< [Units: pixels] the world's screen (UI coordinates)
    };

    GlUiPass() = default;
    ~GlUiPass();
    GlUiPass(const GlUiPass&) = delete;
    GlUiPass& operator=(const GlUiPass&) = delete;

    /// Needs a current GL context. False with `error` when the shaders do not build.
    [[nodiscard]] bool Init(std::string& error);

    /// Takes this frame's canvases (null: none) and uploads their geometry. `glyphAtlas`: the
    /// world's glyph texture, whose quads snap to pixels.
    void BeginFrame(const UiSystem* ui, const Texture* glyphAtlas);
    /// Draws the canvases drawn through `camera` into the bound framebuffer. Returns draw calls.
    int DrawCameraCanvases(const Camera& camera, const Target& target, TextureSource& textures);
    /// Draws the overlay canvases into the bound framebuffer. Returns draw calls.
    int DrawOverlays(const Target& target, TextureSource& textures);

private:
    struct Span {
        const Canvas* canvas;
        const Camera* camera;  // null: drawn as an overlay
        float planeDistance;   // < 0: no depth (overlay, world space)
        std::int32_t baseVertex;
        std::uint32_t firstIndex;
    };

    void Upload(const UiSystem& ui);
    int DrawSpan(const Span& span, const Target& target, float depth, TextureSource& textures);
    void BeginDraw(const Target& target);
    void EndDraw();
    void Scissor(const Target& target, const Rect* clip);

    GlProgram m_program;
    int m_toTarget = -1, m_targetSize = -1, m_depth = -1, m_snap = -1, m_premultiplied = -1;
    unsigned m_vao = 0, m_vbo = 0, m_ebo = 0;
    std::size_t m_vertexCapacity = 0, m_indexCapacity = 0;  // bytes

    std::vector<Span> m_spans;
    // What the buffers hold: the system, its rebuild count and the order uploaded.
    const UiSystem* m_uploadedUi = nullptr;
    std::size_t m_uploadedRebuilds = 0;
    std::vector<const Canvas*> m_uploadedOrder;
    const Texture* m_glyphAtlas = nullptr;
};

}  // namespace eng
