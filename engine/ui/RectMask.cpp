/*
 * Has no clipping code of its own: switching it on or off just marks the canvas, if one is found,
 * dirty.
 */
#include "engine/ui/RectMask.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflector.h"
#include "engine/ui/Canvas.h"

namespace eng {

void RectMask::Reflect(Reflector&) {}

void RectMask::OnEnable() {
    if (Canvas* canvas = Canvas::Find(GetTransform())) canvas->SetDirty();
}

void RectMask::OnDisable() {
    if (Canvas* canvas = Canvas::Find(GetTransform())) canvas->SetDirty();
}

}  // namespace eng
