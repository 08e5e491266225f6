/*
 * Converts structs to and from JSON objects by walking a field list, whose entries read or write
 * members through the struct's untyped address.
 */
#include "engine/core/StructReflector.h"

namespace eng::detail {

bool ReadStruct(const std::vector<FieldInfo>& fields, void* self, const Json& value, ReadContext& ctx) {
    if (!value.is_object()) {
        ctx.Error("expected an object, got " + DescribeJson(value));
        return false;
    }
    // Driven by the keys present, so a member without a key keeps its value.
    for (const auto& [key, item] : value.items()) {
        ReadContext::PathScope scope(ctx, key);
        const FieldInfo* field = nullptr;
        for (const FieldInfo& f : fields)
            if (f.name == key) field = &f;
        if (!field) {
            ctx.Warning("unknown field '" + key + "'; ignored");
            continue;
        }
        // The result is ignored: one bad member neither stops the others nor makes ReadStruct
        // return false.
        field->read(self, item, ctx);
    }
    return true;
}

Json WriteStruct(const std::vector<FieldInfo>& fields, const void* self, WriteContext& ctx) {
    Json object = Json::object();
    for (const FieldInfo& f : fields) object[f.name] = f.write(self, ctx);
    return object;
}

}  // namespace eng::detail
