#pragma once
#include <memory>

#include "engine/core/Asset.h"
#include "engine/core/Rect.h"
#include "engine/core/Ref.h"
#include "engine/core/Texture2D.h"
#include "engine/core/Vector2.h"

namespace eng {

/// A rectangle of a texture drawn as a quad: `rect` in texture pixels, `pivot` as a fraction
/// of the rect (0,0 bottom-left; 0.5,0.5 centre), `pixelsPerUnit` pixels per metre.
class Sprite final : public Asset {
public:
    Ref<Texture2D> texture;
    Rect rect;
    Vector2 pivot{0.5f, 0.5f};
    float pixelsPerUnit = 100.f;  ///< [Limit: > 0]

    /// A sprite over `rect` of `texture` (not owned).
    static std::unique_ptr<Sprite> Create(Texture2D* texture, Rect rect, Vector2 pivot, float pixelsPerUnit = 100.f);
    /// A sprite that owns its texture (loaded images).
    static std::unique_ptr<Sprite> CreateOwning(std::unique_ptr<Texture2D> texture, Vector2 pivot = {0.5f, 0.5f},
                                                float pixelsPerUnit = 100.f);

    /// Size in metres.
    Vector2 WorldSize() const;

    explicit Sprite(std::string name = "Sprite") : Asset(std::move(name)) {}

private:
    std::unique_ptr<Texture2D> m_owned;
};

}  // namespace eng
