#pragma once
// The data tables a fixture scene (combat range, patrol yard) needs before it can show units.
// A fixture runs without the boot's preload, so it asks for the tables itself and waits until
// the ones it reads have rows.

#include <span>
#include <string_view>

namespace eng {
class GameObject;
}

namespace Korvane {

struct FixtureTables {
    /// Asks for every preload table not loaded yet; false (with an error naming `fixture`) when
    /// the scene has no framework object with a DataTableComponent.
    static bool Load(const eng::GameObject& fixture, std::string_view what);
    /// True once every table of `names` is loaded with at least one row.
    static bool Loaded(std::span<const std::string_view> names);
};

}  // namespace Korvane
