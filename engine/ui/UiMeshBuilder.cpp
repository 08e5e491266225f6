/*
 * Turns quads in local space into screen-space quads in a draw list. The transform, camera, alpha
 * and clip are sticky state: each quad uses whatever was set last, so they must be set before the
 * quads they apply to.
 */
#include "engine/ui/UiMeshBuilder.h"

namespace eng {

Vector2 UiMeshBuilder::ToScreen(Vector2 local) const {
    const Vector3 world = m_localToWorld.MultiplyPoint3x4({local.x, local.y, 0.f});
    // Without a camera, world x and y are already pixels and z is dropped.
    if (!m_camera) return {world.x, world.y};
    const Vector3 s = m_camera->WorldToScreenPoint(world, m_screen);
    return {s.x, s.y};
}

void UiMeshBuilder::AddQuad(const Vector2 local[4], const Vector2 uv[4], Color color, const Texture* texture) {
    Vector2 screen[4];
    for (int i = 0; i < 4; ++i) screen[i] = ToScreen(local[i]);
    // `color` is a by-value copy, so the caller's colour keeps its own alpha.
    color.a *= m_alpha;
    m_list.AddQuad(screen, uv, color, texture, m_hasClip ? &m_clip : nullptr);
}

void UiMeshBuilder::AddRect(const Rect& r, const Rect& uv, Color color, const Texture* texture) {
    const Vector2 corners[4] = {{r.XMin(), r.YMin()}, {r.XMin(), r.YMax()}, {r.XMax(), r.YMax()}, {r.XMax(), r.YMin()}};
    const Vector2 uvs[4] = {{uv.XMin(), uv.YMin()}, {uv.XMin(), uv.YMax()}, {uv.XMax(), uv.YMax()}, {uv.XMax(), uv.YMin()}};
    AddQuad(corners, uvs, color, texture);
}

}  // namespace eng
