#pragma once

namespace eng {

class ComponentRegistry;

/// Registers Animator and ClipPlayer (call once at start-up; repeats are no-ops).
void RegisterAnimationComponents(ComponentRegistry& registry);

}  // namespace eng
