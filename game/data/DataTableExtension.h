#pragma once
#include <optional>
#include <string_view>

#include "engine/core/Color.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/core/Vector4.h"
#include "framework/base/Referenceable.h"
#include "game/data/Color32.h"

namespace fw {
class DataTableComponent;
}

namespace Korvane {

/// Loading the game's tables by name, and the parse helpers for compound fields.
class DataTableExtension {
public:
    /// Full-name prefix of every row class ("Korvane.DR" + table name).
    static constexpr std::string_view DataRowClassPrefixName = "Korvane.DR";
    static constexpr char DataSplitSeparators = '\t';
    static constexpr char DataTrimSeparators = '"';
    /// Load priority of a table asset (the same as the game's `DataTableAsset` priority).
    static constexpr int DataTableAssetPriority = 100;

    /// Creates the table of the row class named by `dataTableName` ("Sound", or "Sound_Extra"
    /// for a second table "Extra" of `DRSound`) and starts reading `dataTableAssetName`; the
    /// framework's load success or failure event carries `userData`. A bad name logs
    /// "Data table name is invalid."; an unknown class "Can not get data row type with class
    /// name '{0}'."; neither creates a table. False when nothing was started.
    [[nodiscard]] static bool LoadDataTable(fw::DataTableComponent& dataTableComponent, std::string_view dataTableName,
                              std::string dataTableAssetName, fw::UserData userData);

    // Compound fields are comma-separated numbers; nothing is returned when the field has the
    // wrong number of components or one does not parse.
    /// "r,g,b,a", each a whole number 0 to 255.
    [[nodiscard]] static std::optional<Color32> ParseColor32(std::string_view value);
    /// "r,g,b,a" as numbers.
    [[nodiscard]] static std::optional<eng::Color> ParseColor(std::string_view value);
    /// "x,y,z,w".
    [[nodiscard]] static std::optional<eng::Quaternion> ParseQuaternion(std::string_view value);
    /// "x,y,width,height".
    [[nodiscard]] static std::optional<eng::Rect> ParseRect(std::string_view value);
    [[nodiscard]] static std::optional<eng::Vector2> ParseVector2(std::string_view value);
    [[nodiscard]] static std::optional<eng::Vector3> ParseVector3(std::string_view value);
    [[nodiscard]] static std::optional<eng::Vector4> ParseVector4(std::string_view value);
};

}  // namespace Korvane
