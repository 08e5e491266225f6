#pragma once
// The buttons a person could press right now: active, interactable, their centre on the screen
// and not covered by another button's graphic. Read from the scene as the renderer would draw
// it, so the bot sees what a player sees and nothing the game keeps hidden.

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"

namespace eng {
class Button;
class World;
}  // namespace eng

namespace korvane_app {

struct ScreenButton {
    eng::Ref<eng::Button> button;
    std::string name;  ///< the button object's name
    std::string path;  ///< names from the scene root down, joined by '/'
    eng::Vector2 center;  ///< screen pixels, origin bottom-left
};

class ScreenButtons {
public:
    /// Fills `out` (cleared first) with the pressable buttons of every loaded scene, in scene
    /// order; `screen` is the screen size in pixels.
    static void Collect(eng::World& world, eng::Vector2 screen, std::vector<ScreenButton>& out);
    /// The first button whose name is `name` and whose path contains `window`; null if none.
    static const ScreenButton* Find(const std::vector<ScreenButton>& buttons, std::string_view window,
                                    std::string_view name);
};

}  // namespace korvane_app
