/*
 * Shows progress by writing it to the "_Progress" float of a material, which Awake takes from the
 * child named "progress".
 */
#include "game/level/SpriteProgress.h"

#include "engine/core/GameObject.h"
#include "engine/core/Material.h"
#include "engine/core/Reflector.h"
#include "engine/core/Renderer.h"
#include "engine/core/Transform.h"

namespace Korvane {

void SpriteProgress::Reflect(eng::Reflector& r) { r.Field("currentProgress", &SpriteProgress::currentProgress); }

void SpriteProgress::Awake() {
    // A material that is already set is kept, and the child is not searched.
    if (material.Get()) return;
    const eng::Transform* bar = GetTransform().Find("progress");
    if (auto* renderer = bar ? bar->GetGameObject().GetComponent<eng::Renderer>() : nullptr)
        material = renderer->GetMaterial();
}

void SpriteProgress::SetProgress(float p) {
    // Stored as given, without clamping, even when there is no material to show it.
    currentProgress = p;
    if (eng::Material* m = material.Get()) m->SetFloat("_Progress", p);
}

}  // namespace Korvane
