#pragma once

namespace Korvane {

/// How an anchor's two tangent handles relate while authoring a spline.
struct BezierConstraintType {
    static constexpr int MIRROR = 0;
    static constexpr int FREE = 1;
    static constexpr int ALIGN = 2;
};

}  // namespace Korvane
