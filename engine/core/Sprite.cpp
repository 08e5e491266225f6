/*
 * Builds sprites over a borrowed or an owned texture; both ways go through Create.
 */
#include "engine/core/Sprite.h"

namespace eng {

std::unique_ptr<Sprite> Sprite::Create(Texture2D* tex, Rect r, Vector2 p, float ppu) {
    auto sprite = std::make_unique<Sprite>(tex ? tex->GetName() : std::string("Sprite"));
    sprite->texture = tex;
    sprite->rect = r;
    sprite->pivot = p;
    // Zero, negative or NaN becomes 100, which keeps WorldSize from dividing by zero.
    sprite->pixelsPerUnit = ppu > 0.f ? ppu : 100.f;
    return sprite;
}

std::unique_ptr<Sprite> Sprite::CreateOwning(std::unique_ptr<Texture2D> tex, Vector2 p, float ppu) {
    const Rect r{0, 0, static_cast<float>(tex->Width()), static_cast<float>(tex->Height())};
    auto sprite = Create(tex.get(), r, p, ppu);
    // Moving the pointer leaves the texture's address unchanged, so sprite->texture still refers
    // to it.
    sprite->m_owned = std::move(tex);
    return sprite;
}

Vector2 Sprite::WorldSize() const { return Vector2{rect.width, rect.height} / pixelsPerUnit; }

}  // namespace eng
