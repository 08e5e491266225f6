/*
 * Builds the object text in a single buffer, with JsonUtil appending each value in place after its
 * key.
 */
#include "game/services/JsonExtension.h"

#include "game/services/JsonUtil.h"

namespace Korvane {

std::string JsonExtension::ToJson(const JsonTable& table) {
    std::string out = "{";
    bool first = true;
    for (const auto& [key, value] : table) {
        if (!first) out += ", ";
        first = false;
        out.push_back('"');
        out += key;
        out += "\": ";
        JsonUtil::Serialize(out, value);
    }
    out.push_back('}');
    return out;
}

}  // namespace Korvane
