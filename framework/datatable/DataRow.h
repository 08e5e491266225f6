#pragma once
#include <string_view>

#include "framework/base/Referenceable.h"

namespace fw {

/// Base of the game's table rows ("Korvane.DRChariot"). A row is made by its table while the
/// table's text is read and fills itself from one line; the line's layout (fields, types,
/// messages) is the row class's business. Rows are read-only once read.
class DataRow : public Referenceable {
public:
    /// The row's key, unique within its table.
    virtual int Id() const = 0;
    /// Fills the row from one data line; false when the line is not a valid row.
    [[nodiscard]] virtual bool ParseDataRow(std::string_view line, const UserData& userData) = 0;
};

}  // namespace fw
