#pragma once
#include <string>
#include <string_view>

#include "engine/core/Component.h"

namespace eng {
class ComponentRegistry;
class World;
}  // namespace eng

namespace Korvane {

/// The dictionary key of a window label, kept on the label's node so the label can be read
/// again when the language changes (`RelabelAll`). `WindowText::Localize` puts it there.
class WindowLabel final : public eng::Component {
public:
    std::string key;

    /// Sets every label of the world's loaded scenes (inactive ones too) to the current
    /// dictionary's text for its key; a key the dictionary lacks leaves the label as it is.
    static void RelabelAll(eng::World& world);
};

/// Registers "WindowLabel".
void RegisterWindowLabelComponents(eng::ComponentRegistry& registry);

}  // namespace Korvane
