#pragma once
#include <string>

#include "game/services/JsonValue.h"

namespace Korvane {

/// Writes an analytics table as the one-line object text the event log carries.
class JsonExtension {
public:
    /// "{" then, in the table's order, "\"key\": " and the value (JsonUtil::Serialize), entries
    /// joined by ", ", then "}". Keys are written as they are (not escaped). An empty table
    /// gives "{}".
    static std::string ToJson(const JsonTable& table);
};

}  // namespace Korvane
