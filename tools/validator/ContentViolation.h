#pragma once
#include <string>

namespace Korvane {

/// One broken content rule: where it is (file, row, column) and what is wrong.
struct ContentViolation {
    std::string rule;     ///< kind of rule: "file", "parse", "duplicate", "reference", "required", "drop",
                          ///< "shop", "config", "value", "marker", "asset"
                          ///< or "stage"
    std::string file;     ///< asset name of the file ("Assets/GameMain/Sources/DataTables/Chariot.txt")
    std::string row;      ///< row id, config key, "line N" or scene object
    std::string column;   ///< column or field name
    std::string message;

    /// "{file}: row {row}, column {column}: {message} [{rule}]".
    std::string ToString() const {
        return file + ": row " + row + ", column " + column + ": " + message + " [" + rule + "]";
    }
};

}  // namespace Korvane
