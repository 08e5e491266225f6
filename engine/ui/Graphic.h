#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Vector2.h"

namespace eng {

class Canvas;
class RectTransform;
class Reflector;
class UiMeshBuilder;

/// Something a canvas draws and hit-tests over its RectTransform: images and texts. The drawn
/// colour is `color` × the tint a selectable sets × the canvas-group alpha. A graphic is hit
/// when it is live, `raycastTarget` is set, the point is inside its rectangle (edges included)
/// and inside every mask above it.
class Graphic : public Behaviour {
public:
    static void Reflect(Reflector& r);

    Color GetColor() const { return m_color; }
    void SetColor(Color c);
    /// Multiplies the colour; set by selectables' colour-tint transitions.
    Color GetTint() const { return m_tint; }
    void SetTint(Color c);
    Color DrawColor() const { return m_color * m_tint; }

    /// Whether the pointer can hit this graphic.
    bool raycastTarget = true;

    RectTransform& GetRectTransform() const;
    Canvas* GetCanvas() const;
    /// Asks the canvas to rebuild.
    void SetDirty();

    /// Writes the graphic's quads (local rectangle space).
    virtual void Populate(UiMeshBuilder& builder) = 0;
    /// A finer hit test for a point already inside the rectangle.
    virtual bool HitLocal(Vector2 /*local*/) const { return true; }
    /// [Units: canvas units] Natural size for layout (size fitters); the rectangle's by default.
    virtual Vector2 GetPreferredSize() const;

    void Awake() override;
    void OnEnable() override { SetDirty(); }
    void OnDisable() override { SetDirty(); }

private:
    Color m_color = Color::White();
    Color m_tint = Color::White();
};

}  // namespace eng
