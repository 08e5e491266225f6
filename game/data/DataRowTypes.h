#pragma once
// The game's static data: fifteen tab-separated tables under
// "Assets/GameMain/Sources/DataTables/", one row class per table named "DR" + the table name
// and registered with the framework's data-table manager as "Korvane.DR" + the table name.
//
// How this works: `DataRowTypes::Register()` makes every row class known once at start-up;
// preloading then calls `DataTableExtension::LoadDataTable` for each name of `TableNames()`,
// and the framework reads each file line by line ("#" lines and empty lines skipped) and hands
// every other line to the row class, which reads its columns through `DataRowParser`. A line
// a row refuses fails the whole table; the warning names the column, the table's error the
// file and line. Asset names of every kind come from `AssetUtility`.

#include <array>
#include <string_view>

namespace Korvane {

class DataRowTypes {
public:
    /// The fifteen tables in the order they are preloaded.
    static constexpr std::array<std::string_view, 15> TableNames = {
        "UIForm", "UISound", "Entity", "Music",  "Scene",  "Sound",      "DestructibleObjectSound", "Chariot",
        "Engine", "Weapon",  "Armor",  "Bullet", "Person", "ThreeToOne", "Chapter"};

    /// Registers every row class under its full name ("Korvane.DRChariot"); calling again is harmless.
    static void Register();
};

}  // namespace Korvane
