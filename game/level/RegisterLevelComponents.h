#pragma once

namespace eng {
class ComponentRegistry;
}

namespace Korvane {

/// Registers the level library's scene components ("BezierSpline", "Polyline", "Point",
/// "SplineMotor", the doors, gates and portals).
void RegisterLevelComponents(eng::ComponentRegistry& registry);

}  // namespace Korvane
