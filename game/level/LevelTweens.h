#pragma once

namespace Korvane {

/// Level objects turn doors and move cars with tweens: the first one awake in a world that has
/// no tween system yet adds it, as the camera does.
struct LevelTweens {
    static void Ensure();
};

}  // namespace Korvane
