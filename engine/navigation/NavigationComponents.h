#pragma once

namespace eng {

class ComponentRegistry;

/// Registers NavMeshSource and NavAgent (call once at start-up; repeats are no-ops).
void RegisterNavigationComponents(ComponentRegistry& registry);

}  // namespace eng
