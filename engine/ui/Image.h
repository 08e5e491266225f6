#pragma once
#include "engine/core/Ref.h"
#include "engine/core/Sprite.h"
#include "engine/core/Vector4.h"
#include "engine/ui/Graphic.h"

namespace eng {

/// Draws a sprite (or plain colour without one) over its rectangle:
///   Simple  the whole sprite stretched to the rectangle;
///   Sliced  nine pieces: the border keeps its size (÷ pixelsPerUnitMultiplier, shrunk when the
///           rectangle is too small), edges and centre stretch. The border is `sliceBorder`
///           when set, else the sprite's border in its atlas;
///   Filled  a part of the simple image: `fillAmount` of it from `fillOrigin`, horizontally,
///           vertically or as a sweep around a corner (Radial90), an edge centre (Radial180) or
///           the centre (Radial360), clockwise or not.
/// Fill origins: horizontal 0 left, 1 right; vertical 0 bottom, 1 top; Radial90 corners 0
/// bottom-left, 1 top-left, 2 top-right, 3 bottom-right; Radial180 edges 0 bottom, 1 left,
/// 2 top, 3 right; Radial360 0 bottom, 1 right, 2 top, 3 left.
/// Fields other than the sprite and fill amount take effect at the next rebuild: call SetDirty.
/// In content the type is written "imageType" ("type" names the component).
class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

    static void Reflect(Reflector& r);

    Type type = Type::Simple;
    bool fillCenter = true;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;
    bool fillClockwise = true;
    float pixelsPerUnitMultiplier = 1.f;
    /// [Units: sprite pixels] x left, y bottom, z right, w top; zero: the atlas's border.
    Vector4 sliceBorder;

    Sprite* GetSprite() const { return m_sprite.Get(); }
    void SetSprite(Sprite* sprite);
    float GetFillAmount() const { return m_fillAmount; }
    /// [Limit: 0..1]
    void SetFillAmount(float amount);
    Type GetType() const { return type; }
    void SetType(Type t) {
        type = t;
        SetDirty();
    }

    void Populate(UiMeshBuilder& builder) override;
    /// The sprite's native size, 100 pixels per unit being one canvas unit per pixel (the
    /// rectangle's size without a sprite).
    Vector2 GetPreferredSize() const override;

private:
    Ref<Sprite> GetSpriteRef() const { return m_sprite; }
    void SetSpriteRef(Ref<Sprite> sprite) { SetSprite(sprite.Get()); }
    Vector4 Border() const;
    void PopulateSliced(UiMeshBuilder& b, const Rect& r, const Rect& uv, Color c, const Texture* tex) const;
    void PopulateFilled(UiMeshBuilder& b, const Rect& r, const Rect& uv, Color c, const Texture* tex) const;
    Ref<Sprite> m_sprite;
    float m_fillAmount = 1.f;
};

}  // namespace eng
