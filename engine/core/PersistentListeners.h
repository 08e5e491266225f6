#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Ref.h"

namespace eng {

class Component;
class ReadContext;
class WriteContext;

/// Listeners wired by content: "when `owner`'s event fires, call `method` on `target`".
struct PersistentCall {
    Ref<Component> target;
    std::string method;
};

/// Remembers which listeners of an event field came from content, so saving and cloning can
/// write them back and a template override can replace them. Events themselves cannot list
/// their listeners; listeners added in code are not content and are never saved.
/// Entries are keyed by the owner's handle, so a destroyed owner's entries are simply stale
/// (dropped as the table grows).
class PersistentListeners {
public:
    /// Replaces the content listeners of (owner, event): runs the old unbinders, keeps the new.
    static void Set(const Component& owner, std::string_view event, std::vector<PersistentCall> calls,
                    std::vector<std::function<void()>> unbinders);
    /// The content listeners of (owner, event), empty when none.
    static const std::vector<PersistentCall>& Get(const Component& owner, std::string_view event);

    /// Parses [{"target": {"$ref": id, "type": T}, "method": name}, ...]; false after reporting.
    [[nodiscard]] static bool Read(const nlohmann::json& value, ReadContext& ctx, std::vector<PersistentCall>& out);
    static nlohmann::json Write(const Component& owner, std::string_view event, WriteContext& ctx);
};

}  // namespace eng
