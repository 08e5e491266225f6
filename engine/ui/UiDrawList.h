#pragma once
// The drawing output of one canvas: plain vertex, index and batch arrays a renderer consumes
// as they are. How a renderer draws a frame of UI:
//   for (const Canvas* c : UiSystem::Of(world).DrawOrder()) {        // back to front
//       const UiDrawList& list = c->GetDrawList();
//       upload list.Vertices() / list.Indices() (or draw straight from them);
//       for (const UiBatch& b : list.Batches()) {
//           bind b.texture (null: a 1×1 white texture; else the Texture2D, re-uploaded when its
//               Version() changed, as for materials; the glyph atlas is one such texture);
//           scissor to b.clip when b.clipped (screen pixels, origin bottom-left);
//           draw b.indexCount indices from b.firstIndex as triangles;
//       }
//   }
// with straight-alpha blending (src·a + dst·(1 − a)), no depth test and an orthographic
// projection of the screen: vertex positions are screen pixels with the origin at the
// bottom-left, already projected for canvases drawn by a camera. The arrays keep their capacity
// between rebuilds, so a built window draws without heap allocation.

#include <cstdint>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"

namespace eng {

struct UiVertex {
    float x, y;            ///< screen pixels
    float u, v;            ///< texture coordinates, origin bottom-left
    std::uint32_t color;   ///< RGBA8, r in the lowest byte
};

class Texture;

struct UiBatch {
    const Texture* texture = nullptr;  ///< null: untextured (white)
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
    Rect clip;             ///< screen pixels; meaningful when `clipped`
    bool clipped = false;
};

class UiDrawList {
public:
    /// Empties the list, keeping capacity.
    void Clear();
    /// Appends one quad (corners in order bottom-left, top-left, top-right, bottom-right; a
    /// triangle repeats a corner), starting a new batch when texture or clip differ.
    void AddQuad(const Vector2 pos[4], const Vector2 uv[4], Color color, const Texture* texture, const Rect* clip);

    const std::vector<UiVertex>& Vertices() const { return m_vertices; }
    const std::vector<std::uint32_t>& Indices() const { return m_indices; }
    const std::vector<UiBatch>& Batches() const { return m_batches; }
    std::size_t QuadCount() const { return m_vertices.size() / 4; }

    static std::uint32_t PackColor(Color c);

private:
    std::vector<UiVertex> m_vertices;
    std::vector<std::uint32_t> m_indices;
    std::vector<UiBatch> m_batches;
};

}  // namespace eng
