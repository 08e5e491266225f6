#pragma once
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Renderer.h"
#include "engine/core/Vector3.h"

namespace eng {

class Reflector;

/// A polyline drawn as a flat ribbon that turns to face the camera (laser sights, trails).
/// Width and colour blend from the first point to the last.
class LineRenderer final : public Renderer {
public:
    LineRenderer() : Renderer(Kind::Line) {}

    std::vector<Vector3> positions;
    bool useWorldSpace = true;  ///< false: positions are in the object's space
    bool loop = false;          ///< joins the last point back to the first
    float startWidth = 0.1f;    ///< [Units: m]
    float endWidth = 0.1f;      ///< [Units: m]
    Color startColor = Color::White();
    Color endColor = Color::White();

    void SetPosition(int index, Vector3 p) {
        if (index >= 0 && index < static_cast<int>(positions.size())) positions[static_cast<std::size_t>(index)] = p;
    }
    int PositionCount() const { return static_cast<int>(positions.size()); }
    /// Resizes the list; new points are zero.
    void SetPositionCount(int count) { positions.resize(count > 0 ? static_cast<std::size_t>(count) : 0u); }

    static void Reflect(Reflector& r);
};

}  // namespace eng
