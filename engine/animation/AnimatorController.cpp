/*
 * Turns a controller's JSON into an AnimatorController, collecting problems in a LoadReport
 * instead of stopping at the first. Parse makes a document from text and hands it to FromJson,
 * which reads parameters first and then layers; within a layer, states come before transitions.
 * That order matters because conditions and transitions name their targets, and the names are
 * resolved to vector indices as they are read. The bool-returning readers fill a local item that
 * the caller appends only on success, so a rejected item never takes up an index.
 */
#include "engine/animation/AnimatorController.h"

#include <algorithm>

#include "engine/animation/AnimationJsonReader.h"
#include "engine/core/LoadReport.h"

namespace eng {
namespace {

using Json = nlohmann::json;

// The duplicate check searches the parameters already accepted into `c`, so of two with the same
// name the first stays and the later one is reported and dropped. A name used by a rejected entry
// remains free.
bool ReadParameter(AnimationJsonReader& r, const Json& value, const AnimatorController& c, AnimatorParameter& out) {
    if (!r.ExpectObject(value) || !r.Required(value, "name", out.name)) return false;
    std::string type;
    if (!r.Required(value, "type", type)) return false;
    if (type == "float") {
        out.type = AnimatorParameterType::Float;
        if (!r.Optional(value, "default", out.defaultValue)) return false;
    } else if (type == "bool" || type == "trigger") {
        out.type = type == "bool" ? AnimatorParameterType::Bool : AnimatorParameterType::Trigger;
        // Bool and trigger defaults are read as JSON booleans and stored as floats, so `"default":
        // true` becomes 1.f and an omitted one 0.f.
        bool on = false;
        if (!r.Optional(value, "default", on)) return false;
        out.defaultValue = on ? 1.f : 0.f;
    } else {
        ReadContext::PathScope scope(r.Context(), "type");
        r.Context().Error("unknown parameter type '" + type + "' (expected float, bool or trigger)");
        return false;
    }
    if (c.FindParameter(out.name) >= 0) {
        r.Context().Error("parameter '" + out.name + "' is declared twice");
        return false;
    }
    return true;
}

// A bad name, length or optional field rejects the whole state, while a bad event costs only that
// event.
bool ReadState(AnimationJsonReader& r, const Json& value, AnimatorState& out) {
    if (!r.ExpectObject(value) || !r.Required(value, "name", out.name) || !r.Required(value, "length", out.length))
        return false;
    // Written as a negated >= so that NaN is rejected too; `length < 0` would let it through.
    if (!(out.length >= 0.f)) {
        ReadContext::PathScope scope(r.Context(), "length");
        r.Context().Error("a state length must be 0 or more seconds");
        return false;
    }
    // The result is kept rather than returned at once, so the events are still checked and their
    // errors reported even when the state will be dropped.
    bool ok = r.Optional(value, "loop", out.loop) && r.Optional(value, "speed", out.speed) &&
              r.Optional(value, "rootMotion", out.rootMotion) && r.Optional(value, "clip", out.clip);
    if (const Json* events = r.Array(value, "events", false)) {
        ReadContext::PathScope list(r.Context(), "events");
        for (std::size_t i = 0; i < events->size(); ++i) {
            ReadContext::PathScope item(r.Context(), i);
            const Json& e = (*events)[i];
            AnimatorEvent ev;
            if (!r.ExpectObject(e) || !r.Required(e, "time", ev.time) || !r.Required(e, "method", ev.method)) continue;
            if (!(ev.time >= 0.f && ev.time <= 1.f) || ev.method.empty()) {
                r.Context().Error("an event needs a time in 0..1 and a method name");
                continue;
            }
            out.events.push_back(std::move(ev));
        }
        // Sorted here, so events may be written in any order. The stable sort keeps the written
        // order for equal times: A at 0.5, B at 0.2, C at 0.5 becomes B, A, C.
        std::stable_sort(out.events.begin(), out.events.end(),
                         [](const AnimatorEvent& a, const AnimatorEvent& b) { return a.time < b.time; });
    }
    return ok;
}

// The parameter is stored as an index into `c.parameters`, so that list must be complete before
// any layer is read and must not be reordered afterwards. A parameter rejected earlier counts as
// unknown here.
bool ReadCondition(AnimationJsonReader& r, const Json& value, const AnimatorController& c, AnimatorCondition& out) {
    std::string parameter, mode;
    if (!r.ExpectObject(value) || !r.Required(value, "parameter", parameter) || !r.Required(value, "mode", mode))
        return false;
    out.parameter = c.FindParameter(parameter);
    if (out.parameter < 0) {
        r.Context().Error("unknown parameter '" + parameter + "'");
        return false;
    }
    const AnimatorParameterType type = c.parameters[static_cast<std::size_t>(out.parameter)].type;
    bool fits = false;
    if (mode == "if") {
        out.mode = AnimatorConditionMode::If;
        fits = type != AnimatorParameterType::Float;
    } else if (mode == "ifNot") {
        out.mode = AnimatorConditionMode::IfNot;
        // `ifNot` is for bools only, whereas `if` accepts both bools and triggers.
        fits = type == AnimatorParameterType::Bool;
    } else if (mode == "greater" || mode == "less") {
        out.mode = mode == "greater" ? AnimatorConditionMode::Greater : AnimatorConditionMode::Less;
        fits = type == AnimatorParameterType::Float;
        // The threshold is demanded only once the type fits, so `greater` on a bool reports the
        // mismatch below and not a missing threshold.
        if (fits && !r.Required(value, "threshold", out.threshold)) return false;
    } else {
        r.Context().Error("unknown condition mode '" + mode + "' (expected if, ifNot, greater or less)");
        return false;
    }
    if (!fits) {
        r.Context().Error("mode '" + mode + "' does not apply to parameter '" + parameter + "'");
        return false;
    }
    return true;
}

bool ReadTransition(AnimationJsonReader& r, const Json& value, const AnimatorController& c, const AnimatorLayer& layer,
                    AnimatorTransition& out) {
    std::string from, to;
    if (!r.ExpectObject(value) || !r.Required(value, "from", from) || !r.Required(value, "to", to)) return false;
    // AnyState and a failed FindState are both -1. The check below therefore looks at the text "*"
    // as well; without it, a misspelt source such as "Idel" would become a transition from any
    // state.
    out.from = from == "*" ? AnimatorTransition::AnyState : layer.FindState(from);
    out.to = layer.FindState(to);
    if ((from != "*" && out.from < 0) || out.to < 0) {
        r.Context().Error("unknown state '" + (out.to < 0 ? to : from) + "' in layer '" + layer.name + "'");
        return false;
    }
    if (!r.Optional(value, "hasExitTime", out.hasExitTime) || !r.Optional(value, "exitTime", out.exitTime) ||
        !r.Optional(value, "duration", out.duration) ||
        !r.Optional(value, "canTransitionToSelf", out.canTransitionToSelf))
        return false;
    // exitTime has no upper limit because normalised time counts passes: 2.5 means halfway through
    // the third pass of a looping state.
    if (!(out.duration >= 0.f) || !(out.exitTime >= 0.f)) {
        r.Context().Error("duration and exitTime must be 0 or more");
        return false;
    }
    bool ok = true;
    if (const Json* conditions = r.Array(value, "conditions", false)) {
        ReadContext::PathScope list(r.Context(), "conditions");
        for (std::size_t i = 0; i < conditions->size(); ++i) {
            ReadContext::PathScope item(r.Context(), i);
            AnimatorCondition condition;
            if (ReadCondition(r, (*conditions)[i], c, condition))
                out.conditions.push_back(condition);
            else
                ok = false;  // dropping one condition would loosen the transition: drop it all
        }
    }
    // Without conditions or an exit time nothing would hold the transition back. Testing `ok`
    // first avoids this second message when a condition has already failed.
    if (ok && out.conditions.empty() && !out.hasExitTime) {
        r.Context().Error("a transition needs conditions or an exit time");
        return false;
    }
    return ok;
}

// Returns nothing because the caller keeps the layer whatever happens; errors only leave it with
// fewer states or transitions.
void ReadLayer(AnimationJsonReader& r, const Json& value, AnimatorController& c, AnimatorLayer& layer) {
    if (!r.ExpectObject(value)) return;
    r.Optional(value, "name", layer.name);
    if (const Json* states = r.Array(value, "states", true)) {
        ReadContext::PathScope list(r.Context(), "states");
        for (std::size_t i = 0; i < states->size(); ++i) {
            ReadContext::PathScope item(r.Context(), i);
            AnimatorState state;
            if (!ReadState(r, (*states)[i], state)) continue;
            // Indices count accepted states, not JSON entries: with A, a rejected entry and B, B
            // gets index 1. Transitions refer to states by name, so they still resolve correctly.
            if (layer.FindState(state.name) >= 0) {
                r.Context().Error("state '" + state.name + "' is declared twice");
                continue;
            }
            layer.states.push_back(std::move(state));
        }
    }
    // Reading goes on after this error. The layer keeps defaultState 0 although it has no state at
    // that index, so code using the index must check `states` first.
    if (layer.states.empty()) r.Context().Error("layer '" + layer.name + "' has no states");
    std::string initial;
    if (r.Optional(value, "defaultState", initial) && !initial.empty()) {
        layer.defaultState = layer.FindState(initial);
        if (layer.defaultState < 0) {
            ReadContext::PathScope scope(r.Context(), "defaultState");
            r.Context().Error("unknown state '" + initial + "'; the first state is used");
            layer.defaultState = 0;
        }
    }
    if (const Json* transitions = r.Array(value, "transitions", false)) {
        ReadContext::PathScope list(r.Context(), "transitions");
        for (std::size_t i = 0; i < transitions->size(); ++i) {
            ReadContext::PathScope item(r.Context(), i);
            AnimatorTransition t;
            // Each rejected transition is dropped alone and the others keep their relative order.
            if (ReadTransition(r, (*transitions)[i], c, layer, t)) layer.transitions.push_back(std::move(t));
        }
    }
    // Any-state transitions take precedence; keep the written order within each group.
    std::stable_partition(layer.transitions.begin(), layer.transitions.end(),
                          [](const AnimatorTransition& t) { return t.from == AnimatorTransition::AnyState; });
}

}  // namespace

// Exact, case-sensitive linear search giving the first match, or -1. The result stays valid only
// while `states` is not reordered.
int AnimatorLayer::FindState(std::string_view stateName) const {
    for (std::size_t i = 0; i < states.size(); ++i)
        if (states[i].name == stateName) return static_cast<int>(i);
    return -1;
}

int AnimatorController::FindParameter(std::string_view name) const {
    for (std::size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == name) return static_cast<int>(i);
    return -1;
}

// Layer names are not checked for duplicates on loading, so a repeated name finds the lowest
// index.
int AnimatorController::FindLayer(std::string_view name) const {
    for (std::size_t i = 0; i < layers.size(); ++i)
        if (layers[i].name == name) return static_cast<int>(i);
    return -1;
}

// Returns null when the document is not an object or has no non-empty `layers` array. Broken
// layers inside that array do not cause null: the controller is still returned, holding them
// empty.
std::unique_ptr<AnimatorController> AnimatorController::FromJson(const nlohmann::json& document,
                                                                 const std::string& file, LoadReport& report) {
    ReadContext ctx(file, report);
    AnimationJsonReader r(ctx);
    if (!r.ExpectObject(document)) return nullptr;
    auto controller = std::make_unique<AnimatorController>(file);
    controller->SetPath(file);
    if (const Json* parameters = r.Array(document, "parameters", false)) {
        ReadContext::PathScope list(ctx, "parameters");
        for (std::size_t i = 0; i < parameters->size(); ++i) {
            ReadContext::PathScope item(ctx, i);
            AnimatorParameter p;
            if (ReadParameter(r, (*parameters)[i], *controller, p)) controller->parameters.push_back(std::move(p));
        }
    }
    const Json* layers = r.Array(document, "layers", true);
    if (!layers || layers->empty()) {
        // Only an array that is present but empty is reported here; a null `layers` returns
        // without a further message.
        if (layers) ctx.Error("\"layers\" is empty");
        return nullptr;
    }
    ReadContext::PathScope list(ctx, "layers");
    for (std::size_t i = 0; i < layers->size(); ++i) {
        ReadContext::PathScope item(ctx, i);
        AnimatorLayer layer;
        // Set before reading so that a layer without a name still has one, also in error messages;
        // the third layer becomes "Layer 2".
        layer.name = "Layer " + std::to_string(i);
        // A broken layer stays (empty) so the indices of the layers after it keep their meaning.
        ReadLayer(r, (*layers)[i], *controller, layer);
        controller->layers.push_back(std::move(layer));
    }
    return controller;
}

// Text that yields no document gives null without reaching FromJson; both steps write to the same
// report.
std::unique_ptr<AnimatorController> AnimatorController::Parse(std::string_view text, const std::string& file,
                                                              LoadReport& report) {
    auto document = AnimationJsonReader::Parse(text, file, report);
    return document ? FromJson(*document, file, report) : nullptr;
}

}  // namespace eng
