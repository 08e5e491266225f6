/*
 * Turns a variant value into text by visiting it with one overload per stored kind, each appending
 * to the caller's buffer. Lists recurse through Serialize, so nested lists come out as nested
 * arrays.
 */
#include "game/services/JsonUtil.h"

#include <fmt/format.h>

namespace Korvane {

namespace {

// Formatting as float matters: 0.1f gives 0.1, while widening it to double first would give
// 0.10000000149011612.
void WriteFloat(std::string& out, float value) { fmt::format_to(std::back_inserter(out), "{}", value); }

void WriteQuoted(std::string& out, const std::string& text) {
    out.push_back('"');
    for (char c : text) {
        if (c == '"') out.push_back('\\');
        out.push_back(c);
    }
    out.push_back('"');
}

}  // namespace

void JsonUtil::Serialize(std::string& output, const JsonValue& value) {
    // Each alternative of the variant needs its own overload. Without one, the visit fails to
    // compile or picks a converted match; a bool, for example, would promote to int and print 1.
    struct Writer {
        std::string& out;
        void operator()(std::monostate) const { out += "null"; }
        void operator()(float v) const { WriteFloat(out, v); }
        void operator()(int32_t v) const { out += std::to_string(v); }
        void operator()(uint32_t v) const { out += std::to_string(v); }
        void operator()(bool v) const { out += v ? "true" : "false"; }
        void operator()(const std::string& v) const { WriteQuoted(out, v); }
        void operator()(const eng::Vector2& v) const {
            out += "{ \"x\": ";
            WriteFloat(out, v.x);
            out += ", \"y\": ";
            WriteFloat(out, v.y);
            out += " }";
        }
        void operator()(const eng::Vector3& v) const {
            out += "{ \"x\": ";
            WriteFloat(out, v.x);
            out += ", \"y\": ";
            WriteFloat(out, v.y);
            out += ", \"z\": ";
            WriteFloat(out, v.z);
            out += " }";
        }
        void operator()(const JsonValue::EnumMember& v) const { WriteQuoted(out, v.name); }
        void operator()(const JsonValue::List& items) const {
            out.push_back('[');
            for (std::size_t i = 0; i < items.size(); ++i) {
                if (i > 0) out += ", ";
                // For a list holding 1 and the list 2, 3 the result is [1, [2, 3]].
                JsonUtil::Serialize(out, items[i]);
            }
            out.push_back(']');
        }
    };
    std::visit(Writer{output}, value.Value());
}

}  // namespace Korvane
