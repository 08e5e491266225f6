#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Asset.h"
#include "engine/core/Vector3.h"

namespace eng {

class LoadReport;

enum class AnimatorParameterType { Float, Bool, Trigger };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float defaultValue = 0.f;  ///< bools and triggers: 0 or 1
};

/// A method called on the behaviours of the animator's object when the state passes `time`.
struct AnimatorEvent {
    float time = 0.f;  ///< [Limit: 0..1] normalised time within one pass of the state
    std::string method;
};

struct AnimatorState {
    std::string name;
    float length = 0.f;   ///< [Units: s] [Limit: >= 0] clip length at speed 1
    bool loop = false;
    float speed = 1.f;    ///< multiplier on the animator's speed
    std::vector<AnimatorEvent> events;  ///< sorted by time
    Vector3 rootMotion;   ///< [Units: m/s, object space] root displacement rate while playing
    std::string clip;     ///< the Animator's clip this state poses its object with, or none
};

enum class AnimatorConditionMode { If, IfNot, Greater, Less };

struct AnimatorCondition {
    int parameter = -1;  ///< index into AnimatorController::parameters
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    float threshold = 0.f;
};

struct AnimatorTransition {
    static constexpr int AnyState = -1;
    int from = AnyState;  ///< state index, or AnyState
    int to = 0;
    std::vector<AnimatorCondition> conditions;  ///< all must hold
    bool hasExitTime = false;
    float exitTime = 1.f;  ///< normalised time of the source state at which it may leave
    float duration = 0.f;  ///< [Units: s] cross-fade; 0 switches at once
    bool canTransitionToSelf = false;  ///< for AnyState: may restart the state it is in
};

struct AnimatorLayer {
    std::string name;
    int defaultState = 0;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;  ///< AnyState ones are tried first, then in order

    int FindState(std::string_view stateName) const;
};

/// The state machine description an Animator runs, read from a `.controller.json` document:
///
///   { "parameters": [ {"name": "Forward", "type": "float", "default": 0},
///                     {"name": "Crouch", "type": "bool"}, {"name": "Start", "type": "trigger"} ],
///     "layers": [ { "name": "Base", "defaultState": "Idle",
///       "states": [ {"name": "Idle", "length": 1.0, "loop": true, "speed": 1,
///                    "events": [ {"time": 0.5, "method": "FightHit"} ], "rootMotion": [0, 0, 1],
///                    "clip": "Idle"} ],
///       "transitions": [ {"from": "Idle" | "*", "to": "Attack",
///                         "conditions": [ {"parameter": "Start", "mode": "if"},
///                                         {"parameter": "Forward", "mode": "greater", "threshold": 0.1} ],
///                         "hasExitTime": false, "exitTime": 0.9, "duration": 0.1} ] } ] }
///
/// Condition modes: "if" / "ifNot" (bool; "if" also for triggers, which a transition consumes),
/// "greater" / "less" (float). Problems are reported with the file and JSON path; bad items
/// are skipped, and only a document without usable layers gives no controller.
class AnimatorController : public Asset {
public:
    explicit AnimatorController(std::string name = {}) : Asset(std::move(name)) {}

    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorLayer> layers;

    int FindParameter(std::string_view name) const;
    int FindLayer(std::string_view name) const;

    static std::unique_ptr<AnimatorController> FromJson(const nlohmann::json& document, const std::string& file,
                                                        LoadReport& report);
    static std::unique_ptr<AnimatorController> Parse(std::string_view text, const std::string& file,
                                                     LoadReport& report);
};

}  // namespace eng
