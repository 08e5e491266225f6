/*
 * Starts table loads from a short name and turns comma-separated text into colors, vectors,
 * rotations and rectangles. A load goes from name check to row class lookup to table creation, and
 * only then to the read, so a refused name leaves no table behind. The parsers keep no state and
 * report bad text by an empty optional without logging; the float ones share one splitter, while
 * ParseColor32 repeats its loop with whole numbers.
 */
#include "game/data/DataTableExtension.h"

#include <array>
#include <cmath>
#include <string>

#include "framework/base/TextParse.h"
#include "framework/datatable/DataTableComponent.h"
#include "framework/log/Log.h"

namespace Korvane {

namespace {
// Splits `value` at commas into exactly N finite floats.
template <std::size_t N>
std::optional<std::array<float, N>> Floats(std::string_view value) {
    std::array<float, N> out{};
    std::size_t start = 0;
    for (std::size_t i = 0; i < N; ++i) {
        const std::size_t comma = value.find(',', start);
        const bool last = i + 1 == N;
        // A comma must follow every part but the last. For N = 2, "1" fails at the first part (no
        // comma) and "1,2,3" at the second (a comma where the text should end).
        if (last != (comma == std::string_view::npos)) return std::nullopt;  // too few or too many parts
        const std::string_view part = value.substr(start, last ? std::string_view::npos : comma - start);
        // Infinity and NaN are refused even if the text parses, so callers get finite components
        // only.
        if (!fw::TextParse::Float(part, out[i]) || !std::isfinite(out[i])) return std::nullopt;
        // After the last part comma is npos and this wraps to 0, which is harmless because the
        // loop ends there.
        start = comma + 1;
    }
    return out;
}
}  // namespace

bool DataTableExtension::LoadDataTable(fw::DataTableComponent& dataTableComponent, std::string_view dataTableName,
                                       std::string dataTableAssetName, fw::UserData userData) {
    if (dataTableName.empty()) {
        fw::Log::Warning("Data table name is invalid.");
        return false;
    }
    // One underscore at most: "Sound_Extra" splits into class "Sound" and table "Extra", while a
    // name with two is refused.
    const std::size_t split = dataTableName.find('_');
    if (split != std::string_view::npos && dataTableName.find('_', split + 1) != std::string_view::npos) {
        fw::Log::Warning("Data table name is invalid.");
        return false;
    }
    // Without an underscore split is npos, and substr then takes the whole name.
    const std::string_view className = dataTableName.substr(0, split);
    const std::string_view tableName = split == std::string_view::npos ? std::string_view{} : dataTableName.substr(split + 1);
    const std::string fullName = std::string(DataRowClassPrefixName) + std::string(className);
    if (!fw::DataTableComponent::HasRowType(fullName)) {
        fw::Log::Warning("Can not get data row type with class name '{0}'.", fullName);
        return false;
    }
    fw::DataTableBase* table = dataTableComponent.CreateDataTable(fullName, tableName);
    if (!table) return false;  // already made: the manager has said so
    table->ReadData(std::move(dataTableAssetName), DataTableAssetPriority, std::move(userData));
    // True means only that the read was started; its outcome arrives through the framework's
    // event.
    return true;
}

std::optional<Color32> DataTableExtension::ParseColor32(std::string_view value) {
    std::array<uint8_t, 4> bytes{};
    std::size_t start = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        const std::size_t comma = value.find(',', start);
        const bool last = i == 3;
        if (last != (comma == std::string_view::npos)) return std::nullopt;
        int32_t component = 0;
        // The range is checked on the wide integer, before the cast to a byte, where 256 would
        // turn into 0.
        if (!fw::TextParse::Int(value.substr(start, last ? std::string_view::npos : comma - start), component) ||
            component < 0 || component > 255)
            return std::nullopt;
        bytes[i] = static_cast<uint8_t>(component);
        start = comma + 1;
    }
    return Color32{bytes[0], bytes[1], bytes[2], bytes[3]};
}

std::optional<eng::Color> DataTableExtension::ParseColor(std::string_view value) {
    auto f = Floats<4>(value);
    if (!f) return std::nullopt;
    return eng::Color{(*f)[0], (*f)[1], (*f)[2], (*f)[3]};
}

std::optional<eng::Quaternion> DataTableExtension::ParseQuaternion(std::string_view value) {
    auto f = Floats<4>(value);
    if (!f) return std::nullopt;
    return eng::Quaternion{(*f)[0], (*f)[1], (*f)[2], (*f)[3]};
}

std::optional<eng::Rect> DataTableExtension::ParseRect(std::string_view value) {
    auto f = Floats<4>(value);
    if (!f) return std::nullopt;
    return eng::Rect{(*f)[0], (*f)[1], (*f)[2], (*f)[3]};
}

std::optional<eng::Vector2> DataTableExtension::ParseVector2(std::string_view value) {
    auto f = Floats<2>(value);
    if (!f) return std::nullopt;
    return eng::Vector2{(*f)[0], (*f)[1]};
}

std::optional<eng::Vector3> DataTableExtension::ParseVector3(std::string_view value) {
    auto f = Floats<3>(value);
    if (!f) return std::nullopt;
    return eng::Vector3{(*f)[0], (*f)[1], (*f)[2]};
}

std::optional<eng::Vector4> DataTableExtension::ParseVector4(std::string_view value) {
    auto f = Floats<4>(value);
    if (!f) return std::nullopt;
    return eng::Vector4{(*f)[0], (*f)[1], (*f)[2], (*f)[3]};
}

}  // namespace Korvane
