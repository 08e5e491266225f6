#pragma once
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Layers.h"
#include "engine/core/Vector3.h"

namespace eng {

class IAssetSource;
class LoadReport;
class World;

/// Project-wide settings from the optional "ProjectSettings.json" at the content root:
///   {"layers": ["Default", "TransparentFX", ...] | {"8": "Targetable Object", ...},
///    "tags": ["Player", "Enemy"], "gravity": [0, -9.81, 0], "fixedDeltaTime": 0.02}
/// Every key is optional; a missing file gives the defaults. A bad value is reported and
/// keeps its default.
struct ProjectSettings {
    static constexpr std::string_view FileName = "ProjectSettings.json";

    std::array<std::string, LayerTable::Count> layers;  ///< defaults: the engine's layer names
    std::vector<std::string> tags{"Untagged", "MainCamera", "Player"};
    Vector3 gravity{0.f, -9.81f, 0.f};  ///< [Units: m/s²]
    float fixedDeltaTime = 0.02f;        ///< [Units: s] [Limit: > 0]

    ProjectSettings();

    static ProjectSettings Load(const IAssetSource& source, LoadReport& report);
    /// Reads `document` over the defaults; `file` names it in messages.
    static ProjectSettings FromJson(const nlohmann::json& document, const std::string& file, LoadReport& report);
    bool HasTag(std::string_view tag) const;
    /// Layer names and the fixed step of `world`.
    void Apply(World& world) const;
};

}  // namespace eng
