// Any bytes as the text of every game data table: each row class reads the lines through the
// table manager; a bad line is refused with a message, never a crash.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include <spdlog/spdlog.h>

#include "framework/base/TextLines.h"
#include "framework/datatable/DataTableComponent.h"
#include "game/data/DataRowTypes.h"
#include "game/data/DataTableExtension.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    static const bool once = [] {
        spdlog::set_level(spdlog::level::off);
        Korvane::DataRowTypes::Register();
        return true;
    }();
    (void)once;
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    fw::DataTableComponent tables;
    for (std::string_view table : Korvane::DataRowTypes::TableNames) {
        const std::string fullName = std::string(Korvane::DataTableExtension::DataRowClassPrefixName) + std::string(table);
        fw::DataTableBase* dataTable = tables.CreateDataTable(fullName);
        if (!dataTable) __builtin_trap();  // every registered class makes a table
        std::string error;
        dataTable->ParseData(text, {}, error, "Fuzz.txt");
        for (const auto& row : dataTable->Rows()) (void)dataTable->GetDataRowBase(row->Id());
    }

    // The compound-field helpers the row readers offer, over every line.
    fw::TextLines lines(text);
    std::string_view line;
    while (lines.Next(line)) {
        (void)Korvane::DataTableExtension::ParseColor32(line);
        (void)Korvane::DataTableExtension::ParseColor(line);
        (void)Korvane::DataTableExtension::ParseQuaternion(line);
        (void)Korvane::DataTableExtension::ParseRect(line);
        (void)Korvane::DataTableExtension::ParseVector2(line);
        (void)Korvane::DataTableExtension::ParseVector3(line);
        (void)Korvane::DataTableExtension::ParseVector4(line);
    }
    return 0;
}
