/*
 * Holds what drawable UI components share: colour, tint, their rectangle and the link to their
 * canvas. A change of colour or tint ends in SetDirty, which passes the request to the canvas, or
 * does nothing when there is none.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflector.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace eng {

void Graphic::Reflect(Reflector& r) {
    r.Property("color", &Graphic::GetColor, &Graphic::SetColor).Field("raycastTarget", &Graphic::raycastTarget);
}

void Graphic::Awake() {
    // Graphics live on UI nodes; an object made without one gets its rectangle here.
    if (!dynamic_cast<RectTransform*>(&GetTransform())) GetGameObject().AddComponent<RectTransform>();
}

// The cast is unchecked and relies on Awake having given the object a RectTransform.
RectTransform& Graphic::GetRectTransform() const { return static_cast<RectTransform&>(GetTransform()); }

Canvas* Graphic::GetCanvas() const { return Canvas::Find(GetTransform()); }

void Graphic::SetDirty() {
    if (Canvas* canvas = GetCanvas()) canvas->SetDirty();
}

void Graphic::SetColor(Color c) {
    if (c == m_color) return;
    m_color = c;
    SetDirty();
}

void Graphic::SetTint(Color c) {
    // Selectables may set the same tint repeatedly; an equal value must not cost a rebuild.
    if (c == m_tint) return;
    m_tint = c;
    SetDirty();
}

Vector2 Graphic::GetPreferredSize() const {
    // Checked, unlike GetRectTransform: without a rectangle the size is zero.
    const auto* rt = dynamic_cast<const RectTransform*>(&GetTransform());
    return rt ? rt->GetRect().Size() : Vector2{};
}

}  // namespace eng
