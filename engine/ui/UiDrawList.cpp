/*
 * Collects quads as shared vertex and index arrays, cut into batches that each cover one
 * contiguous index range. A quad can join only the last batch, which keeps the submission order
 * and so the back-to-front painting.
 */
#include "engine/ui/UiDrawList.h"

namespace eng {

void UiDrawList::Clear() {
    m_vertices.clear();
    m_indices.clear();
    m_batches.clear();
}

std::uint32_t UiDrawList::PackColor(Color c) {
    const auto b = c.ToBytes();
    // For bytes r=0x11, g=0x22, b=0x33, a=0x44 the result is 0x44332211.
    return static_cast<std::uint32_t>(b[0]) | (static_cast<std::uint32_t>(b[1]) << 8) |
           (static_cast<std::uint32_t>(b[2]) << 16) | (static_cast<std::uint32_t>(b[3]) << 24);
}

void UiDrawList::AddQuad(const Vector2 pos[4], const Vector2 uv[4], Color color, const Texture* texture, const Rect* clip) {
    const bool clipped = clip != nullptr;
    if (m_batches.empty() || m_batches.back().texture != texture || m_batches.back().clipped != clipped ||
        (clipped && !(m_batches.back().clip == *clip))) {
        UiBatch batch;
        batch.texture = texture;
        // The batch starts where the indices end now, so this must be read before the quad's own
        // six are appended.
        batch.firstIndex = static_cast<std::uint32_t>(m_indices.size());
        batch.clipped = clipped;
        if (clipped) batch.clip = *clip;
        m_batches.push_back(batch);
    }
    const auto base = static_cast<std::uint32_t>(m_vertices.size());
    const std::uint32_t packed = PackColor(color);
    for (int i = 0; i < 4; ++i) m_vertices.push_back({pos[i].x, pos[i].y, uv[i].x, uv[i].y, packed});
    // Two triangles share the diagonal from corner 0 to corner 2. The second quad in a list has
    // base 4 and gives 4, 5, 6, 4, 6, 7.
    const std::uint32_t quad[6] = {base, base + 1, base + 2, base, base + 2, base + 3};
    for (std::uint32_t index : quad) m_indices.push_back(index);
    m_batches.back().indexCount += 6;
}

}  // namespace eng
