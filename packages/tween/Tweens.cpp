/*
 * Picks the TweenSystem for each request and hands the arguments on unchanged. SystemFor does the
 * choosing; when it finds none, the creating calls return an empty Tween, so callers can chain
 * setters on the result without checking it.
 */
#include "packages/tween/Tweens.h"

#include <spdlog/spdlog.h>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace pkg {

// Components and game objects name their own world, which overrides the current one. Any other
// object, like null, falls back to the current world, and having no world at all ends in the same
// error as having no system.
TweenSystem* Tweens::SystemFor(const eng::Object* target) {
    eng::World* world = eng::World::Current();
    if (auto* component = dynamic_cast<const eng::Component*>(target)) {
        world = &component->GetWorld();
    } else if (auto* object = dynamic_cast<const eng::GameObject*>(target)) {
        world = &object->GetWorld();
    }
    TweenSystem* system = world ? world->GetSystem<TweenSystem>() : nullptr;
    if (!system) spdlog::error("Tweens: the world has no TweenSystem; the tween is not started");
    return system;
}

Tween Tweens::Move(eng::Transform& target, eng::Vector3 worldPoint, float duration) {
    TweenSystem* system = SystemFor(&target);
    return system ? system->Move(target, worldPoint, duration) : Tween{};
}

Tween Tweens::Rotate(eng::Transform& target, eng::Vector3 worldEuler, float duration, RotateMode mode) {
    TweenSystem* system = SystemFor(&target);
    return system ? system->Rotate(target, worldEuler, duration, mode) : Tween{};
}

Tween Tweens::LocalRotate(eng::Transform& target, eng::Vector3 localEuler, float duration, RotateMode mode) {
    TweenSystem* system = SystemFor(&target);
    return system ? system->LocalRotate(target, localEuler, duration, mode) : Tween{};
}

Tween Tweens::LookAt(eng::Transform& target, eng::Vector3 worldPoint, float duration) {
    TweenSystem* system = SystemFor(&target);
    return system ? system->LookAt(target, worldPoint, duration) : Tween{};
}

void Tweens::CancelAll(eng::Object* target) {
    // Without this, null would reach SystemFor, which could log an error for a call that has
    // nothing to cancel.
    if (!target) return;
    if (TweenSystem* system = SystemFor(target)) system->CancelAll(target);
}

}  // namespace pkg
