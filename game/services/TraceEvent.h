#pragma once
#include <optional>
#include <string_view>

#include "game/services/JsonValue.h"

namespace Korvane {

/// Sends analytics events through the running SDKWrapper. Without one the event is dropped
/// with a warning.
class TraceEvent {
public:
    /// `TrackEvent(name, "")`.
    static void Trace(std::string_view name);
    /// With content: `TrackEvent(name, {"content":"<content>"})`, the content inserted as it
    /// is (it only reaches the log); without: as `Trace(name)`.
    static void Trace(std::string_view name, std::optional<std::string_view> content);
    /// With a table: `TrackEvent(name, JsonExtension::ToJson(*table))`; null: as `Trace(name)`.
    static void Trace(std::string_view name, const JsonTable* table);
};

}  // namespace Korvane
