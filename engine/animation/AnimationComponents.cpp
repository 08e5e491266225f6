/*
 * Adds the two animation components to a registry under the type names by which they can be looked
 * up.
 */
#include "engine/animation/AnimationComponents.h"

#include "engine/animation/Animator.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/core/ComponentRegistry.h"

namespace eng {

void RegisterAnimationComponents(ComponentRegistry& registry) {
    registry.Register<Animator>("Animator");
    registry.Register<ClipPlayer>("ClipPlayer");
}

}  // namespace eng
