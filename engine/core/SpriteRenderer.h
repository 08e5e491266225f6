#pragma once
#include "engine/core/Color.h"
#include "engine/core/Renderer.h"
#include "engine/core/Sprite.h"

namespace eng {

class Reflector;

/// Draws a sprite as a quad in the object's x/y plane, tinted by `color` (sRGB, alpha blends).
/// Without a sprite it draws a plain 1 × 1 m square of the colour.
class SpriteRenderer final : public Renderer {
public:
    SpriteRenderer() : Renderer(Kind::Sprite) {}

    Ref<Sprite> sprite;
    Color color = Color::White();
    bool flipX = false;
    bool flipY = false;

    static void Reflect(Reflector& r);
};

}  // namespace eng
