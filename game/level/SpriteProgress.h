#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace eng {
class Material;
class Reflector;
}  // namespace eng

namespace Korvane {

/// A fill bar drawn by a sprite: its child object named "progress" carries the sprite, whose
/// material (this object's own copy) takes the fill as its float "_Progress" — the shader leaves
/// out what lies beyond it. Without such a child it only remembers the value.
class SpriteProgress : public eng::Behaviour {
public:
    static void Reflect(eng::Reflector& r);

    float currentProgress = 0.f;
    eng::Ref<eng::Material> material;

    void SetProgress(float p);

    void Awake() override;
};

}  // namespace Korvane
