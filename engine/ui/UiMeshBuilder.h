#pragma once
#include <cstdint>

#include "engine/core/Color.h"
#include "engine/core/Matrix4x4.h"
#include "engine/core/Rect.h"
#include "engine/ui/CameraView.h"
#include "engine/ui/UiDrawList.h"

namespace eng {

/// What a graphic writes its quads through while its canvas rebuilds: corners in the graphic's
/// local rectangle space go to screen pixels (through the canvas camera when there is one),
/// colours take the canvas-group alpha, and the current clip rectangle is attached.
class UiMeshBuilder {
public:
    UiMeshBuilder(UiDrawList& list, Vector2 screen) : m_list(list), m_screen(screen) {}

    /// Camera used to project (null: world space is screen space).
    void SetCamera(const CameraView* camera) { m_camera = camera; }
    void SetLocalToWorld(const Matrix4x4& m) { m_localToWorld = m; }
    void SetAlpha(float alpha) { m_alpha = alpha; }
    void SetClip(const Rect* clip) {
        m_hasClip = clip != nullptr;
        if (clip) m_clip = *clip;
    }

    /// Screen position of a local point.
    Vector2 ToScreen(Vector2 local) const;
    /// A quad from local corners (bottom-left, top-left, top-right, bottom-right).
    void AddQuad(const Vector2 local[4], const Vector2 uv[4], Color color, const Texture* texture);
    /// An axis-aligned quad in local space with a uv rectangle.
    void AddRect(const Rect& local, const Rect& uv, Color color, const Texture* texture);

private:
    UiDrawList& m_list;
    Vector2 m_screen;
    const CameraView* m_camera = nullptr;
    Matrix4x4 m_localToWorld;
    float m_alpha = 1.f;
    Rect m_clip;
    bool m_hasClip = false;
};

}  // namespace eng
