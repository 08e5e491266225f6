#pragma once
#include <string_view>

#include "game/data/DRSound.h"

namespace Korvane {

/// A row of table "DestructibleObjectSound": sounds of breakable props (group "WoodBroken"), in
/// the columns of a "Sound" row.
class DRDestructibleObjectSound final : public DRSound {
public:
    bool ParseDataRow(std::string_view line, const fw::UserData& /*userData*/) override {
        return Parse(line, "DRDestructibleObjectSound");
    }
};

}  // namespace Korvane
