/*
 * Converts field values to and from JSON, for saved files and for in-memory clones. Each
 * FieldCodec pairs Read with Write; the shared number, array and reference work sits in detail. A
 * failing codec Read reports through ctx.Error, returns false and leaves out as it was, which is
 * why values are gathered in locals first. Write asks ctx.IsClone() where the file form would lose
 * something: clones get exact numbers and $external references, files get readable colours, Euler
 * angles and $asset paths. Scene references go through ids held by the contexts, so ReadRef
 * resolves only objects that FindId already knows.
 */
#include "engine/core/FieldCodec.h"

#include <charconv>
#include <cmath>

#include <fmt/format.h>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/IAssetResolver.h"
#include "engine/core/Layers.h"
#include "engine/core/Transform.h"

namespace eng {

namespace detail {

std::string DescribeJson(const Json& value) {
    switch (value.type()) {
        case Json::value_t::null: return "null";
        case Json::value_t::boolean: return "a boolean";
        case Json::value_t::string: return "a string";
        case Json::value_t::array: return "an array";
        case Json::value_t::object: return "an object";
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
        case Json::value_t::number_float: return "a number";
        default: return "an unsupported value";
    }
}

// JSON has no literal for NaN or the infinities, so they become strings that ReadDouble
// recognises.
Json FloatToJson(float value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    // Through the shortest text, so 0.1f is written as 0.1 rather than 0.10000000149011612.
    const std::string text = fmt::format("{}", value);
    double d = 0;
    std::from_chars(text.data(), text.data() + text.size(), d);
    return d;
}

// Accepts a JSON number or exactly the three strings that FloatToJson writes; other text such as
// "1.5" is an error. out is written on success only.
bool ReadDouble(const Json& value, double& out, ReadContext& ctx) {
    if (value.is_number()) {
        out = value.get<double>();
        return true;
    }
    if (value.is_string()) {
        const auto& text = value.get_ref<const std::string&>();
        if (text == "Infinity") return out = std::numeric_limits<double>::infinity(), true;
        if (text == "-Infinity") return out = -std::numeric_limits<double>::infinity(), true;
        if (text == "NaN") return out = std::numeric_limits<double>::quiet_NaN(), true;
    }
    ctx.Error("expected a number, got " + DescribeJson(value));
    return false;
}

bool ReadFloat(const Json& value, float& out, ReadContext& ctx) {
    double d = 0;
    if (!ReadDouble(value, d, ctx)) return false;
    // Rounding to float undoes the detour in FloatToJson: the 0.1 from the file becomes 0.1f
    // again.
    out = static_cast<float>(d);
    return true;
}

// Reads a whole number within low..high, both ends included. high must not be negative, because it
// is cast to unsigned for the first comparison.
bool ReadInteger(const Json& value, std::int64_t low, std::int64_t high, std::int64_t& out, ReadContext& ctx) {
    std::int64_t v = 0;
    if (value.is_number_unsigned()) {
        const auto u = value.get<std::uint64_t>();
        // Compared before the cast to signed: a value above the int64 maximum would turn negative
        // there and could pass as in range.
        if (u > static_cast<std::uint64_t>(high)) {
            ctx.Error(fmt::format("{} is out of range {}..{}", u, low, high));
            return false;
        }
        v = static_cast<std::int64_t>(u);
    } else if (value.is_number_integer()) {
        v = value.get<std::int64_t>();
    } else if (value.is_number_float() && std::trunc(value.get<double>()) == value.get<double>() &&
               std::fabs(value.get<double>()) < 9.2e18) {
        // A float with no fraction counts as an integer: 3.0 gives 3, 3.5 is refused. The 9.2e18
        // bound stays below 2^63 (about 9.22e18), so this cast cannot overflow.
        v = static_cast<std::int64_t>(value.get<double>());
    } else {
        ctx.Error("expected an integer, got " + (value.is_number() ? value.dump() : DescribeJson(value)));
        return false;
    }
    if (v < low || v > high) {
        ctx.Error(fmt::format("{} is out of range {}..{}", v, low, high));
        return false;
    }
    out = v;
    return true;
}

// Fills out with exactly count floats or leaves it alone. count must be at most 4, the size of
// tmp.
bool ReadFloatArray(const Json& value, float* out, std::size_t count, ReadContext& ctx) {
    if (!value.is_array() || value.size() != count) {
        ctx.Error(fmt::format("expected an array of {} numbers, got {}", count,
                              value.is_array() ? fmt::format("{} elements", value.size()) : DescribeJson(value)));
        return false;
    }
    float tmp[4] = {};
    for (std::size_t i = 0; i < count; ++i) {
        ReadContext::PathScope scope(ctx, i);
        if (!ReadFloat(value[i], tmp[i], ctx)) return false;
    }
    // Copied only after every element was read, so [1, 2, "x"] changes nothing in out.
    for (std::size_t i = 0; i < count; ++i) out[i] = tmp[i];
    return true;
}

Json FloatArray(std::initializer_list<float> values) {
    Json array = Json::array();
    for (float v : values) array.push_back(FloatToJson(v));
    return array;
}

namespace {

// The component on `go` a reference picks: of the named type when "type" is given, else the
// first one the field's type accepts.
Object* PickComponent(GameObject& go, const Json& typeNode, const RefQuery& query, ReadContext& ctx) {
    const ComponentType* wanted = nullptr;
    if (!typeNode.is_null()) {
        if (!typeNode.is_string()) {
            ReadContext::PathScope scope(ctx, "type");
            ctx.Error("expected a component type name, got " + DescribeJson(typeNode));
            return nullptr;
        }
        wanted = ctx.Registry().Find(typeNode.get_ref<const std::string&>());
        if (!wanted) {
            ReadContext::PathScope scope(ctx, "type");
            ctx.Error("unknown component type '" + typeNode.get<std::string>() + "'");
            return nullptr;
        }
    }
    for (const auto& c : go.Components()) {
        if (wanted) {
            const ComponentType* actual = ctx.Registry().TypeOf(*c);
            // A derived component satisfies a reference to its base type; components the registry
            // does not know are passed over.
            if (!actual || !actual->IsOrDerivesFrom(*wanted)) continue;
        }
        // A named type alone is not enough: the component must also fit the field. The first match
        // in component order wins.
        if (query.accepts(c.get())) return c.get();
    }
    ctx.Error(fmt::format("object '{}' has no component {}", go.GetName(),
                          wanted ? "'" + wanted->name + "'" : "of the field's type"));
    return nullptr;
}

}  // namespace

// Resolves one JSON reference into out. The keys are tried in the order $asset, $external, $ref,
// and the first one present decides. A null value is a valid empty reference; false means an error
// was reported and out is null.
bool ReadRef(const Json& value, ReadContext& ctx, const RefQuery& query, Object*& out) {
    out = nullptr;
    if (value.is_null()) return true;
    if (!value.is_object()) {
        ctx.Error("expected a reference ({\"$ref\": id}, {\"$asset\": path} or null), got " + DescribeJson(value));
        return false;
    }
    if (auto asset = value.find("$asset"); asset != value.end()) {
        if (query.kind != RefKind::Asset) {
            ctx.Error("this field refers to a scene object, not an asset");
            return false;
        }
        if (!asset->is_string()) {
            ctx.Error("\"$asset\" must be a path string, got " + DescribeJson(*asset));
            return false;
        }
        const auto& path = asset->get_ref<const std::string&>();
        if (!ctx.Assets()) {
            ctx.Error("cannot load asset '" + path + "': no asset loader for this read");
            return false;
        }
        std::string error;
        Object* loaded = ctx.Assets()->ResolveAsset(path, query.type, error);
        if (!loaded) {
            ctx.Error("cannot load asset '" + path + "': " + error);
            return false;
        }
        if (!query.accepts(loaded)) {
            ctx.Error("asset '" + path + "' is not of the field's type");
            return false;
        }
        out = loaded;
        return true;
    }
    if (auto external = value.find("$external"); external != value.end()) {
        // A non-integer id, or a target the field does not accept, also yields null with success
        // instead of an error.
        Object* target = external->is_number_integer() ? ctx.External(external->get<std::int64_t>()) : nullptr;
        // An outside object destroyed between write and read simply reads as gone.
        out = target && query.accepts(target) ? target : nullptr;
        return true;
    }
    auto id = value.find("$ref");
    if (id == value.end()) {
        ctx.Error("expected a reference ({\"$ref\": id}, {\"$asset\": path} or null), got an object without either");
        return false;
    }
    if (query.kind == RefKind::Asset) {
        ctx.Error("this field refers to an asset ({\"$asset\": path}), not a scene object");
        return false;
    }
    if (!id->is_number_integer()) {
        ctx.Error("\"$ref\" must be an integer id, got " + DescribeJson(*id));
        return false;
    }
    GameObject* go = ctx.FindId(id->get<std::int64_t>());
    if (!go) {
        ctx.Error(fmt::format("no object with id {} in this file", id->get<std::int64_t>()));
        return false;
    }
    const auto typeIt = value.find("type");
    // A missing "type" becomes a null Json, which PickComponent treats as no name given. The const
    // reference keeps the temporary alive to the end of the function.
    const Json& typeNode = typeIt == value.end() ? Json() : *typeIt;
    Object* target = go;
    // An id names a GameObject, so a component field needs this second step to get from the object
    // to one of its components. Other fields take it only when a type is given, and otherwise
    // refer to the object itself.
    if (query.kind == RefKind::Component || !typeNode.is_null()) {
        target = PickComponent(*go, typeNode, query, ctx);
        if (!target) return false;
    }
    if (!query.accepts(target)) {
        ctx.Error(fmt::format("object {} ('{}') is not of the field's type", id->get<std::int64_t>(), go->GetName()));
        return false;
    }
    out = target;
    return true;
}

// Counterpart of ReadRef. A target that cannot be expressed is written as null with a warning, so
// one such reference does not stop the whole write.
Json WriteRef(const Object* target, WriteContext& ctx) {
    if (!target) return nullptr;
    auto* mutableTarget = const_cast<Object*>(target);
    // Assets are handled first, since they have no owning object and would end up in the id 0
    // branch below.
    if (dynamic_cast<const Asset*>(target)) {
        if (ctx.IsClone()) return {{"$external", ctx.AddExternal(*mutableTarget)}};
        const auto& path = static_cast<const Asset*>(target)->GetPath();
        if (path.empty()) {
            ctx.Warning("asset '" + target->GetName() + "' was not loaded from a file; its reference is saved as null");
            return nullptr;
        }
        return {{"$asset", path}};
    }
    const GameObject* go = dynamic_cast<const GameObject*>(target);
    const Component* component = dynamic_cast<const Component*>(target);
    // Ids belong to objects, so a component is written as its owner's id plus its type name.
    if (component) go = &component->GetGameObject();
    const std::int64_t id = go ? ctx.IdOf(*go) : 0;
    // Id 0 marks a target outside the written set. A clone can still point at it in memory; a file
    // cannot.
    if (id == 0) {
        if (ctx.IsClone()) return {{"$external", ctx.AddExternal(*mutableTarget)}};
        ctx.Warning("a reference to '" + target->GetName() + "' leaves the saved objects; saved as null");
        return nullptr;
    }
    Json ref = {{"$ref", id}};
    if (component) {
        const ComponentType* type = ComponentRegistry::Instance().TypeOf(*component);
        if (!type) {
            ctx.Warning("a reference to an unregistered component of '" + go->GetName() + "'; saved as null");
            return nullptr;
        }
        ref["type"] = type->name;
    }
    return ref;
}

}  // namespace detail

// ---- scalars -----------------------------------------------------------------------------

bool FieldCodec<bool>::Read(const Json& value, bool& out, ReadContext& ctx) {
    if (!value.is_boolean()) {
        ctx.Error("expected true or false, got " + detail::DescribeJson(value));
        return false;
    }
    out = value.get<bool>();
    return true;
}
Json FieldCodec<bool>::Write(const bool& value, WriteContext&) { return value; }

bool FieldCodec<float>::Read(const Json& value, float& out, ReadContext& ctx) { return detail::ReadFloat(value, out, ctx); }
Json FieldCodec<float>::Write(const float& value, WriteContext&) { return detail::FloatToJson(value); }

bool FieldCodec<double>::Read(const Json& value, double& out, ReadContext& ctx) {
    return detail::ReadDouble(value, out, ctx);
}
Json FieldCodec<double>::Write(const double& value, WriteContext&) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    return value;
}

bool FieldCodec<std::string>::Read(const Json& value, std::string& out, ReadContext& ctx) {
    if (!value.is_string()) {
        ctx.Error("expected a string, got " + detail::DescribeJson(value));
        return false;
    }
    out = value.get<std::string>();
    return true;
}
Json FieldCodec<std::string>::Write(const std::string& value, WriteContext&) { return value; }

// Reads a layer mask in either form that Write produces. Names set one bit each: layers at indexes
// 0 and 3 give 1 + 8 = 9, a repeated name changes nothing, and an empty array gives 0.
bool FieldCodec<std::uint32_t>::Read(const Json& value, std::uint32_t& out, ReadContext& ctx) {
    if (value.is_array()) {
        std::uint32_t mask = 0;
        for (std::size_t i = 0; i < value.size(); ++i) {
            ReadContext::PathScope scope(ctx, i);
            const int index = value[i].is_string() ? ctx.Layers().Index(value[i].get_ref<const std::string&>()) : -1;
            if (index < 0) {
                ctx.Error(value[i].is_string() ? "unknown layer '" + value[i].get<std::string>() + "'"
                                               : "expected a layer name, got " + detail::DescribeJson(value[i]));
                return false;
            }
            mask |= 1u << index;
        }
        out = mask;
        return true;
    }
    std::int64_t v = 0;
    // Checked ahead of ReadInteger so that the error mentions layer names, which its own message
    // would not.
    if (!value.is_number()) {
        ctx.Error("expected a layer mask (an array of layer names, or a number), got " + detail::DescribeJson(value));
        return false;
    }
    if (!detail::ReadInteger(value, 0, std::numeric_limits<std::uint32_t>::max(), v, ctx)) return false;
    out = static_cast<std::uint32_t>(v);
    return true;
}
// Lists the names of the set bits, lowest first. One unnamed layer among them switches the whole
// result to the plain number, even when names were already collected.
Json FieldCodec<std::uint32_t>::Write(const std::uint32_t& value, WriteContext& ctx) {
    Json names = Json::array();
    for (int i = 0; i < LayerTable::Count; ++i) {
        if (!(value & (1u << i))) continue;
        const std::string& name = ctx.Layers().Name(i);
        if (name.empty()) return value;  // an unnamed layer: only the number says it
        names.push_back(name);
    }
    return names;
}

// ---- maths -------------------------------------------------------------------------------

bool FieldCodec<Vector2>::Read(const Json& value, Vector2& out, ReadContext& ctx) {
    // v needs no initial value: ReadFloatArray fills it completely or returns false, and out is
    // assigned only after success.
    float v[2];
    if (!detail::ReadFloatArray(value, v, 2, ctx)) return false;
    out = {v[0], v[1]};
    return true;
}
Json FieldCodec<Vector2>::Write(const Vector2& v, WriteContext&) { return detail::FloatArray({v.x, v.y}); }

bool FieldCodec<Vector3>::Read(const Json& value, Vector3& out, ReadContext& ctx) {
    float v[3];
    if (!detail::ReadFloatArray(value, v, 3, ctx)) return false;
    out = {v[0], v[1], v[2]};
    return true;
}
Json FieldCodec<Vector3>::Write(const Vector3& v, WriteContext&) { return detail::FloatArray({v.x, v.y, v.z}); }

bool FieldCodec<Vector4>::Read(const Json& value, Vector4& out, ReadContext& ctx) {
    float v[4];
    if (!detail::ReadFloatArray(value, v, 4, ctx)) return false;
    out = {v[0], v[1], v[2], v[3]};
    return true;
}
Json FieldCodec<Vector4>::Write(const Vector4& v, WriteContext&) { return detail::FloatArray({v.x, v.y, v.z, v.w}); }

bool FieldCodec<Quaternion>::Read(const Json& value, Quaternion& out, ReadContext& ctx) {
    float v[4];
    // The element count tells the forms apart: four are x, y, z, w as a clone writes them, three
    // are Euler degrees as a file holds them. Any other count is refused.
    if (value.is_array() && value.size() == 4) {
        if (!detail::ReadFloatArray(value, v, 4, ctx)) return false;
        out = Quaternion{v[0], v[1], v[2], v[3]}.Normalized();
        return true;
    }
    if (!value.is_array() || value.size() != 3) {
        ctx.Error("expected Euler angles [x, y, z] in degrees, got " +
                  (value.is_array() ? fmt::format("{} elements", value.size()) : detail::DescribeJson(value)));
        return false;
    }
    if (!detail::ReadFloatArray(value, v, 3, ctx)) return false;
    out = Quaternion::Euler(v[0], v[1], v[2]);
    return true;
}
Json FieldCodec<Quaternion>::Write(const Quaternion& q, WriteContext& ctx) {
    // A clone skips the conversion to Euler angles and back, which would cost precision; Read
    // recognises this form by its four elements.
    if (ctx.IsClone()) return detail::FloatArray({q.x, q.y, q.z, q.w});
    const Vector3 e = q.EulerAngles();
    return detail::FloatArray({e.x, e.y, e.z});
}

bool FieldCodec<Color>::Read(const Json& value, Color& out, ReadContext& ctx) {
    if (value.is_array() && (value.size() == 3 || value.size() == 4)) {
        // Three channels leave alpha at its preset 1, so [1, 0, 0] is opaque red.
        float v[4] = {0, 0, 0, 1};
        if (!detail::ReadFloatArray(value, v, value.size(), ctx)) return false;
        out = {v[0], v[1], v[2], v[3]};
        return true;
    }
    Color parsed;
    if (!value.is_string() || !Color::TryParseHtml(value.get_ref<const std::string&>(), parsed)) {
        ctx.Error("expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", got " +
                  (value.is_string() ? "'" + value.get<std::string>() + "'" : detail::DescribeJson(value)));
        return false;
    }
    out = parsed;
    return true;
}
Json FieldCodec<Color>::Write(const Color& c, WriteContext& ctx) {
    // Hex text rounds to bytes; a clone keeps the exact channels.
    if (ctx.IsClone()) return detail::FloatArray({c.r, c.g, c.b, c.a});
    return c.ToHtml();
}

bool FieldCodec<Curve>::Read(const Json& value, Curve& out, ReadContext& ctx) {
    // find is used only on objects; for anything else the end iterator stands in, and the
    // is_object test below refuses the value before keys is looked at.
    const auto keys = value.is_object() ? value.find("keys") : value.end();
    if (!value.is_object() || keys == value.end() || !keys->is_array()) {
        ctx.Error("expected a curve {\"keys\": [[time, value, inTangent, outTangent], ...]}, got " +
                  detail::DescribeJson(value));
        return false;
    }
    ReadContext::PathScope keysScope(ctx, "keys");
    Curve curve;
    for (std::size_t i = 0; i < keys->size(); ++i) {
        ReadContext::PathScope scope(ctx, i);
        const Json& key = (*keys)[i];
        if (!key.is_array() || (key.size() != 2 && key.size() != 4)) {
            ctx.Error("expected a key [time, value] or [time, value, inTangent, outTangent], got " +
                      (key.is_array() ? fmt::format("{} elements", key.size()) : detail::DescribeJson(key)));
            return false;
        }
        // A two-element key leaves both tangents at 0, so [1, 5] is a flat key of value 5 at time
        // 1.
        float v[4] = {};
        for (std::size_t k = 0; k < key.size(); ++k) {
            ReadContext::PathScope element(ctx, k);
            if (!detail::ReadFloat(key[k], v[k], ctx)) return false;
        }
        curve.keys.push_back({v[0], v[1], v[2], v[3]});
    }
    // The JSON may list keys in any order, but Curve::Evaluate needs them ascending. Keys with
    // equal times keep their listed order.
    curve.SortKeys();
    out = std::move(curve);
    return true;
}
Json FieldCodec<Curve>::Write(const Curve& curve, WriteContext&) {
    Json keys = Json::array();
    // Infinite tangents, which mark steps, pass through FloatToJson as "Infinity" strings and so
    // survive a round trip.
    for (const Keyframe& k : curve.keys) keys.push_back(detail::FloatArray({k.time, k.value, k.inTangent, k.outTangent}));
    return {{"keys", keys}};
}

bool FieldCodec<Rect>::Read(const Json& value, Rect& out, ReadContext& ctx) {
    float v[4];
    if (!detail::ReadFloatArray(value, v, 4, ctx)) return false;
    out = {v[0], v[1], v[2], v[3]};
    return true;
}
Json FieldCodec<Rect>::Write(const Rect& r, WriteContext&) { return detail::FloatArray({r.x, r.y, r.width, r.height}); }

}  // namespace eng
