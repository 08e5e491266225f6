#pragma once
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/FieldCodec.h"
#include "engine/core/ReadContext.h"

namespace eng {

class LoadReport;

/// Reading the members of animation asset documents, each problem reported at its JSON path
/// ("layers[0].states[2].length: expected a number, got a string").
class AnimationJsonReader {
public:
    explicit AnimationJsonReader(ReadContext& ctx) : m_ctx(ctx) {}

    /// The document, or nothing after reporting "line L, column C: why" for bad syntax.
    static std::optional<nlohmann::json> Parse(std::string_view text, const std::string& file, LoadReport& report);

    ReadContext& Context() { return m_ctx; }

    /// False after reporting when `value` is not an object.
    bool ExpectObject(const nlohmann::json& value);
    /// The array member `key` (null when absent and optional; reported when absent and required
    /// or not an array).
    const nlohmann::json* Array(const nlohmann::json& object, std::string_view key, bool required);

    /// Reads member `key` into `out`; false after reporting when it is missing or wrong.
    template <class T>
    bool Required(const nlohmann::json& object, std::string_view key, T& out) {
        auto it = object.find(key);
        if (it == object.end()) {
            m_ctx.Error("missing \"" + std::string(key) + "\"");
            return false;
        }
        ReadContext::PathScope scope(m_ctx, key);
        return FieldCodec<T>::Read(*it, out, m_ctx);
    }
    /// Reads member `key` when present; false after reporting when it is wrong (out unchanged).
    template <class T>
    bool Optional(const nlohmann::json& object, std::string_view key, T& out) {
        auto it = object.find(key);
        if (it == object.end()) return true;
        ReadContext::PathScope scope(m_ctx, key);
        return FieldCodec<T>::Read(*it, out, m_ctx);
    }

private:
    ReadContext& m_ctx;
};

}  // namespace eng
