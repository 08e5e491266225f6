#pragma once

namespace Korvane {

/// The stage windows' button sound.
struct WindowSound {
    /// Sound 30003 of the sound table, bound to no entity.
    static void Click();
};

}  // namespace Korvane
