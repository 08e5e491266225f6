#include "game/runtime/AtlasConfig.h"

namespace Korvane {

const AtlasConfig::Config* AtlasConfig::Indexer(std::string_view fieldName) {
    // Built on first use, so no other file's static set-up can see it half-made.
    static const std::pair<std::string_view, const Config*> entries[] = {
        {"Icons", &Icons}, {"UIAtlas", &UIAtlas}, {"CarAndWeapon", &CarAndWeapon}};
    for (const auto& [field, config] : entries)
        if (field == fieldName) return config;
    return nullptr;
}

}  // namespace Korvane
