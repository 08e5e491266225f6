/*
 * Keeps, per owner and event, the listener calls that came from content, with the functions that
 * detach them. Read parses and checks a JSON list into calls, and Set stores such a list with its
 * unbinders after detaching the previous ones. Get looks the calls up, and Write turns them back
 * into JSON of the shape Read accepts. All of them but Read share one process-wide table keyed by
 * the owner's handle, not its address.
 */
#include "engine/core/PersistentListeners.h"

#include <algorithm>
#include <map>
#include <tuple>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/GameObject.h"

namespace eng {

namespace {

// The generation is part of the key, so a new component in a reused slot does not pick up the
// calls of the one before it.
struct Key {
    std::uint32_t slot;
    std::uint32_t generation;
    std::string event;
    bool operator<(const Key& o) const {
        return std::tie(slot, generation, event) < std::tie(o.slot, o.generation, o.event);
    }
};
struct Entry {
    std::vector<PersistentCall> calls;
    std::vector<std::function<void()>> unbinders;
};

std::map<Key, Entry>& Table() {
    static std::map<Key, Entry> table;
    return table;
}

Key MakeKey(const Component& owner, std::string_view event) {
    const auto h = owner.GetHandle();
    return {h.slot, h.generation, std::string(event)};
}

// Sweeps out entries whose owner no longer resolves, without running their unbinders. The
// threshold then becomes twice the survivors, at least 64, which keeps full scans rare: if 40 of
// 64 entries survive, the next sweep waits for 80.
void DropStale() {
    static std::size_t s_checkAt = 64;
    auto& table = Table();
    if (table.size() < s_checkAt) return;
    std::erase_if(table, [](const auto& item) {
        return HandleTable::Instance().Resolve({item.first.slot, item.first.generation}) == nullptr;
    });
    s_checkAt = std::max<std::size_t>(64, table.size() * 2);
}

}  // namespace

void PersistentListeners::Set(const Component& owner, std::string_view event, std::vector<PersistentCall> calls,
                              std::vector<std::function<void()>> unbinders) {
    DropStale();
    Entry& entry = Table()[MakeKey(owner, event)];
    // Must run before the assignment below, which discards the old unbinders and with them the
    // means to detach the old listeners.
    for (auto& unbind : entry.unbinders) unbind();
    entry.calls = std::move(calls);
    entry.unbinders = std::move(unbinders);
}

const std::vector<PersistentCall>& PersistentListeners::Get(const Component& owner, std::string_view event) {
    // A shared empty list lets Get return a reference even when there is no entry. A reference to
    // a real entry shows the new calls after a later Set.
    static const std::vector<PersistentCall> none;
    auto it = Table().find(MakeKey(owner, event));
    return it == Table().end() ? none : it->second.calls;
}

bool PersistentListeners::Read(const Json& value, ReadContext& ctx, std::vector<PersistentCall>& out) {
    if (!value.is_array()) {
        ctx.Error("expected a list of listeners [{\"target\": {\"$ref\": id, \"type\": T}, \"method\": name}], got " +
                  detail::DescribeJson(value));
        return false;
    }
    // Collected apart and moved out at the end, so one bad item rejects the whole list and leaves
    // `out` untouched.
    std::vector<PersistentCall> calls;
    for (std::size_t i = 0; i < value.size(); ++i) {
        ReadContext::PathScope scope(ctx, i);
        const Json& item = value[i];
        const auto target = item.is_object() ? item.find("target") : item.end();
        const auto method = item.is_object() ? item.find("method") : item.end();
        // The object test comes first, so the iterators are not dereferenced for an item of
        // another kind.
        if (!item.is_object() || target == item.end() || method == item.end() || !method->is_string()) {
            ctx.Error("expected {\"target\": {\"$ref\": id, \"type\": T}, \"method\": name}");
            return false;
        }
        const auto& methodName = method->get_ref<const std::string&>();
        Object* resolved = nullptr;
        {
            ReadContext::PathScope targetScope(ctx, "target");
            // A "type" in the reference asks for a component directly; without it the reference
            // may name a whole object, which is narrowed to a component below.
            const bool typed = target->is_object() && target->contains("type");
            const detail::RefQuery query{typed ? detail::RefKind::Component : detail::RefKind::Object,
                                         typeid(Object), &detail::IsA<Object>};
            if (!detail::ReadRef(*target, ctx, query, resolved)) return false;
            // Without a type, the first component of the object that has the method.
            if (auto* go = dynamic_cast<GameObject*>(resolved)) {
                resolved = nullptr;
                // Component order decides: if two components have the method, the earlier one is
                // wired. Naming the type picks the other.
                for (const auto& c : go->Components()) {
                    const ComponentType* type = ctx.Registry().TypeOf(*c);
                    if (type && type->FindMethod(methodName)) {
                        resolved = c.get();
                        break;
                    }
                }
                if (!resolved) {
                    ctx.Error("no component of '" + go->GetName() + "' has a method '" + methodName + "'");
                    return false;
                }
            }
        }
        auto* component = dynamic_cast<Component*>(resolved);
        // A typed reference has not been checked for the method yet. When there is no component,
        // the check is skipped and the call is kept with an empty target.
        if (component) {
            const ComponentType* type = ctx.Registry().TypeOf(*component);
            if (!type || !type->FindMethod(methodName)) {
                // Extends the reported JSON path to "method", so the error points at the name and
                // not at the whole item.
                ReadContext::PathScope methodScope(ctx, "method");
                ctx.Error("type '" + (type ? type->name : std::string("?")) + "' has no method '" + methodName + "'");
                return false;
            }
        }
        calls.push_back({Ref<Component>(component), methodName});
    }
    out = std::move(calls);
    return true;
}

// Calls keep their stored order, and an owner with no entry gives an empty array, not null.
Json PersistentListeners::Write(const Component& owner, std::string_view event, WriteContext& ctx) {
    Json list = Json::array();
    for (const PersistentCall& call : Get(owner, event)) {
        Json target = detail::WriteRef(call.target.Get(), ctx);
        if (target.is_null()) continue;  // a gone target wires nothing
        list.push_back({{"target", target}, {"method", call.method}});
    }
    return list;
}

}  // namespace eng
