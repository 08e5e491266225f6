#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Asset.h"
#include "engine/core/Curve.h"

namespace eng {

class LoadReport;

enum class ClipWrapMode {
    Once,          ///< plays to the end, applies the last frame, stops and rewinds
    Loop,          ///< repeats
    PingPong,      ///< forward then backward, repeating
    ClampForever,  ///< holds the last frame and keeps playing
};

/// One animated property: which object (a slash path below the player's object, empty for the
/// object itself), which registered property (see AnimationBindings) and its curve over time.
struct ClipCurve {
    std::string path;
    std::string componentType;
    std::string property;
    Curve curve;  ///< [Units: time in s]
};

/// A property clip for ClipPlayer, read from an `.anim.json` document:
///
///   { "name": "Show", "length": 0.5, "wrap": "once" | "loop" | "pingpong" | "clampForever",
///     "curves": [ {"target": "Panel/Icon/CanvasGroup.alpha", "keys": [[0, 0, 0, 2], [0.5, 1, 2, 0]]},
///                 {"target": "Transform.localScale.x", "keys": [[0, 0.8], [0.5, 1]]},
///                 {"target": "Badge/GameObject.active", "keys": [[0, 0], [0.25, 1, "Infinity", "Infinity"]]} ] }
///
/// A target is "path/ComponentType.property": everything before the last slash is the object
/// path, the rest up to the first dot the component type. Keys are [time, value] or
/// [time, value, inTangent, outTangent]. Bad curves are reported (file and JSON path) and skipped.
class AnimationClip : public Asset {
public:
    explicit AnimationClip(std::string name = {}) : Asset(std::move(name)) {}

    float length = 1.f;  ///< [Units: s] [Limit: >= 0]
    ClipWrapMode wrap = ClipWrapMode::Once;
    std::vector<ClipCurve> curves;

    /// Splits "a/b/Type.prop.x" into ("a/b", "Type", "prop.x"); false when a part is missing.
    static bool SplitTarget(std::string_view target, ClipCurve& out);

    /// `file` names messages and, without a "name" member, gives the clip name (its stem).
    static std::unique_ptr<AnimationClip> FromJson(const nlohmann::json& document, const std::string& file,
                                                   LoadReport& report);
    static std::unique_ptr<AnimationClip> Parse(std::string_view text, const std::string& file, LoadReport& report);
};

}  // namespace eng
