#pragma once
#include <string>

#include "game/services/JsonValue.h"

namespace Korvane {

/// Writes one analytics value as text:
///   nothing → null;  float, int, unsigned → default decimal text (floats shortest round-trip);
///   bool → true | false;  text → "..." with each inner double quote preceded by a backslash
///   (nothing else is escaped);  2D vector → { "x": 1, "y": 2 };  3D vector → { "x": 1, "y": 2, "z": 3 };
///   enumeration member → "Name";  list → [a, b, c].
class JsonUtil {
public:
    /// Appends `value` to `output`.
    static void Serialize(std::string& output, const JsonValue& value);
};

}  // namespace Korvane
