/*
 * Converts a recorded run to and from text with one JSON value per line: first an object with the
 * seed and settings, then one array per frame with its length and events. HeaderLine and FrameLine
 * build the lines without their newline. Read parses them back and checks types and ranges before
 * it stores a value, so bad input ends in an error naming the file and line. An event is an array
 * whose first string picks its kind, and the writing and parsing halves must agree on these
 * layouts.
 */
#include "app/ReplayFile.h"

#include <array>
#include <cmath>
#include <fstream>

namespace korvane_app {

namespace {

using Json = nlohmann::ordered_json;

// Indexed by the numeric value of eng::PointerPhase when writing and searched to recover it when
// reading, so the order must match that enum, and a renamed entry makes existing recordings
// unreadable.
constexpr std::array<const char*, 5> kPhases = {"began", "moved", "stationary", "ended", "canceled"};

Json EventJson(const eng::InputEvent& e) {
    switch (e.kind) {
        case eng::InputEvent::Kind::Pointer:
            return Json::array({"p", e.id, kPhases[static_cast<std::size_t>(e.phase)], e.position.x, e.position.y});
        case eng::InputEvent::Kind::Key: return Json::array({"k", static_cast<int>(e.key), e.down});
        case eng::InputEvent::Kind::Axis: return Json::array({"a", e.axis, e.value});
        case eng::InputEvent::Kind::Reset: break;
    }
    return Json::array({"r"});
}

// A float written as a double reads back exactly; anything else is refused.
std::optional<float> FiniteFloat(const Json& j) {
    // The JSON library writes NaN and infinity as null, so such a value from a recording is
    // refused here.
    if (!j.is_number()) return std::nullopt;
    const double d = j.get<double>();
    // The limit lies just under the largest float, about 3.4028e38, so the narrowing cast below
    // cannot overflow.
    if (!std::isfinite(d) || std::fabs(d) > 3.4e38) return std::nullopt;
    return static_cast<float>(d);
}

std::optional<eng::InputEvent> ParseEvent(const Json& j, std::string& why) {
    // Set up front because the refusals below share it. It stays filled on success too, so callers
    // must test the result, not this string.
    why = "an input event is not one of [\"a\", AXIS, VALUE], [\"p\", ID, PHASE, X, Y], [\"k\", KEY, DOWN], [\"r\"]";
    if (!j.is_array() || j.empty() || !j[0].is_string()) return std::nullopt;
    const std::string kind = j[0].get<std::string>();
    eng::InputEvent e;
    // Returned with its default kind, so replaying a reset depends on what InputEvent initialises
    // kind to.
    if (kind == "r" && j.size() == 1) return e;
    if (kind == "a" && j.size() == 3 && j[1].is_string()) {
        const auto v = FiniteFloat(j[2]);
        if (!v || *v < -1.f || *v > 1.f) return std::nullopt;
        e.kind = eng::InputEvent::Kind::Axis;
        e.axis = j[1].get<std::string>();
        e.value = *v;
        return e;
    }
    if (kind == "k" && j.size() == 3 && j[1].is_number_integer() && j[2].is_boolean()) {
        const auto key = j[1].get<int64_t>();
        // Tested on the 64-bit value before the cast; 0 and Key::Count itself are both refused.
        if (key <= 0 || key >= static_cast<int64_t>(eng::Key::Count)) return std::nullopt;
        e.kind = eng::InputEvent::Kind::Key;
        e.key = static_cast<eng::Key>(key);
        e.down = j[2].get<bool>();
        return e;
    }
    if (kind == "p" && j.size() == 5 && j[1].is_number_integer() && j[2].is_string()) {
        const auto id = j[1].get<int64_t>();
        const auto x = FiniteFloat(j[3]), y = FiniteFloat(j[4]);
        // The index of the matching name becomes the enum value: "ended" stops the loop at 3. An
        // unknown name runs to kPhases.size() and is refused below.
        std::size_t phase = 0;
        while (phase < kPhases.size() && j[2].get<std::string>() != kPhases[phase]) ++phase;
        if (id < 0 || id > 1000 || !x || !y || phase == kPhases.size()) return std::nullopt;
        e.kind = eng::InputEvent::Kind::Pointer;
        e.id = static_cast<int>(id);
        e.phase = static_cast<eng::PointerPhase>(phase);
        e.position = {*x, *y};
        return e;
    }
    return std::nullopt;
}

// The stored type name picks the alternative because the JSON number alone cannot: ["int", 5]
// gives an int32_t and ["float", 5] a float.
std::optional<fw::SettingValue> ParseSetting(const Json& j) {
    if (!j.is_array() || j.size() != 2 || !j[0].is_string()) return std::nullopt;
    const std::string type = j[0].get<std::string>();
    const Json& v = j[1];
    if (type == "bool" && v.is_boolean()) return fw::SettingValue(v.get<bool>());
    if (type == "int" && v.is_number_integer()) {
        const auto i = v.get<int64_t>();
        // Checked at 64 bits, so 2147483648 is refused instead of being narrowed to another
        // number.
        if (i < INT32_MIN || i > INT32_MAX) return std::nullopt;
        return fw::SettingValue(static_cast<int32_t>(i));
    }
    if (type == "float") {
        if (const auto f = FiniteFloat(v)) return fw::SettingValue(*f);
        return std::nullopt;
    }
    if (type == "string" && v.is_string()) return fw::SettingValue(v.get<std::string>());
    return std::nullopt;
}

}  // namespace

std::string ReplayFile::HeaderLine() const {
    Json header;
    header["korvane_replay"] = 1;
    header["version"] = version;
    header["seed"] = seed;
    header["headless"] = headless;
    header["ads"] = ads;
    Json values = Json::object();
    for (const auto& [key, value] : settings) {
        // These names must be the ones ParseSetting compares with, or the setting cannot be read
        // back.
        const std::string type(fw::SettingTypeName(value));
        values[key] = std::visit([&type](const auto& v) { return Json::array({type, v}); }, value);
    }
    header["settings"] = std::move(values);
    // An indent of -1 keeps the header on one line, as Read needs. The replace handler substitutes
    // invalid UTF-8, where the default handler would throw.
    return header.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::string ReplayFile::FrameLine(const Frame& frame) {
    Json events = Json::array();
    // The size travels as an extra entry tagged "s", left out while the width is 0. Read must pick
    // it out itself, since ParseEvent does not know the tag.
    if (frame.screenWidth > 0) events.push_back(Json::array({"s", frame.screenWidth, frame.screenHeight}));
    for (const eng::InputEvent& e : frame.events) events.push_back(EventJson(e));
    return Json::array({frame.dt, std::move(events)}).dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::optional<ReplayFile> ReplayFile::Read(const std::filesystem::path& file, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = file.string() + ": cannot be opened";
        return std::nullopt;
    }
    ReplayFile replay;
    std::string line;
    int number = 0;
    auto fail = [&](const std::string& why) {
        error = file.string() + ":" + std::to_string(number) + ": " + why;
        return std::nullopt;
    };
    while (std::getline(in, line)) {
        ++number;
        // With exceptions turned off, a syntax error gives a discarded value instead of a throw.
        const Json j = Json::parse(line, nullptr, false);
        if (j.is_discarded()) {
            // Only a last line without its newline may be unfinished: the recording stopped mid-line.
            if (in.eof() && number > 1) {
                // The frames before this line are kept. A broken first line is an error even at
                // the end of the file, as there would be no seed or settings to replay with.
                replay.truncated = true;
                break;
            }
            return fail("not JSON");
        }
        if (number == 1) {
            // Compared, not read: a marker or version of another type must not throw.
            if (!j.is_object() || !j.contains("korvane_replay") || j["korvane_replay"] != 1)
                return fail("not a korvane replay (the first line lacks \"korvane_replay\": 1)");
            // Refuses negative numbers and also 1.0, which JSON parsing yields as a floating-point
            // value.
            if (!j.contains("seed") || !j["seed"].is_number_unsigned()) return fail("\"seed\" must be a whole number");
            if (!j.contains("headless") || !j["headless"].is_boolean()) return fail("\"headless\" must be true or false");
            if (!j.contains("ads") || !j["ads"].is_string()) return fail("\"ads\" must be a string");
            if (!j.contains("settings") || !j["settings"].is_object()) return fail("\"settings\" must be an object");
            replay.seed = j["seed"].get<uint64_t>();
            replay.headless = j["headless"].get<bool>();
            replay.ads = j["ads"].get<std::string>();
            if (j.contains("version") && !j["version"].is_string()) return fail("\"version\" must be a string");
            if (j.contains("version")) replay.version = j["version"].get<std::string>();
            for (const auto& [key, value] : j["settings"].items()) {
                const auto setting = ParseSetting(value);
                if (!setting) return fail("setting '" + key + "' is not [\"bool\"|\"int\"|\"float\"|\"string\", VALUE]");
                replay.settings.emplace(key, *setting);
            }
            continue;
        }
        if (!j.is_array() || j.size() != 2 || !j[1].is_array()) return fail("a frame is not [DT, [EVENTS...]]");
        const auto dt = FiniteFloat(j[0]);
        if (!dt || *dt < 0.f || *dt > 10.f) return fail("a frame's length is not a number of seconds from 0 to 10");
        Frame frame;
        frame.dt = *dt;
        for (const Json& e : j[1]) {
            // An "s" entry of any other shape falls through to ParseEvent and is refused there. If
            // a frame holds several sizes, the last one wins.
            if (e.is_array() && e.size() == 3 && e[0] == "s" && e[1].is_number_integer() && e[2].is_number_integer()) {
                const auto w = e[1].get<int64_t>(), h = e[2].get<int64_t>();
                if (w < 1 || h < 1 || w > 16384 || h > 16384) return fail("a screen size is not two sides from 1 to 16384");
                frame.screenWidth = static_cast<int>(w);
                frame.screenHeight = static_cast<int>(h);
                continue;
            }
            std::string why;
            const auto event = ParseEvent(e, why);
            if (!event) return fail(why);
            frame.events.push_back(*event);
        }
        replay.frames.push_back(std::move(frame));
    }
    // Reached with 0 only when getline gave no line at all; a blank first line has already failed
    // as not JSON.
    if (number == 0) return fail("empty: no header line");
    return replay;
}

}  // namespace korvane_app
