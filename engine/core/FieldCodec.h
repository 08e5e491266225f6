#pragma once
// How one field value travels between C++ and JSON.
//
// `FieldCodec<T>` has two static functions:
//   bool Read(const nlohmann::json& value, T& out, ReadContext& ctx);  // false after reporting
//   nlohmann::json Write(const T& value, WriteContext& ctx);
// Read reports a wrong value at ctx's current path and returns false; the caller then leaves
// the field as it was. Support for a new type is one more specialisation, anywhere before the
// `Reflect` that uses it. Nested records use `StructReflector` (StructReflector.h) instead.
//
// Formats: numbers and strings as themselves (non-finite floats as "Infinity", "-Infinity",
// "NaN"); uint32_t is a layer mask (array of layer names, or a number); vectors and Rect are
// arrays; Quaternion is Euler degrees [x, y, z] (exact [x, y, z, w] also read); Color is
// "#RRGGBB[AA]"; Curve is {"keys": [[t, v, in, out], ...]}; std::vector<T> is an array;
// Ref<T> to scene things is {"$ref": id[, "type": "ComponentType"]} or null, and to assets
// {"$asset": "path"}.

#include <cstdint>
#include <initializer_list>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Asset.h"
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Curve.h"
#include "engine/core/Quaternion.h"
#include "engine/core/ReadContext.h"
#include "engine/core/Rect.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/core/Vector4.h"
#include "engine/core/WriteContext.h"

namespace eng {

using Json = nlohmann::json;

template <class T>
struct FieldCodec;

namespace detail {
/// JSON kind for messages ("a string", "an array", ...).
std::string DescribeJson(const Json& value);
/// Shortest decimal text that reads back to the same float.
Json FloatToJson(float value);
[[nodiscard]] bool ReadFloat(const Json& value, float& out, ReadContext& ctx);
[[nodiscard]] bool ReadDouble(const Json& value, double& out, ReadContext& ctx);
[[nodiscard]] bool ReadInteger(const Json& value, std::int64_t low, std::int64_t high, std::int64_t& out, ReadContext& ctx);
/// An array of exactly `count` numbers.
[[nodiscard]] bool ReadFloatArray(const Json& value, float* out, std::size_t count, ReadContext& ctx);
Json FloatArray(std::initializer_list<float> values);

enum class RefKind { Object, Component, Asset };
struct RefQuery {
    RefKind kind;
    const std::type_info& type;
    bool (*accepts)(Object*);
};
/// Resolves {"$ref"}, {"$asset"}, {"$external"} or null; false after reporting.
[[nodiscard]] bool ReadRef(const Json& value, ReadContext& ctx, const RefQuery& query, Object*& out);
Json WriteRef(const Object* target, WriteContext& ctx);
template <class T>
bool IsA(Object* object) {
    return dynamic_cast<T*>(object) != nullptr;
}
}  // namespace detail

#define KORVANE_DECLARE_CODEC(Type)                                 \
    template <>                                                     \
    struct FieldCodec<Type> {                                       \
        [[nodiscard]] static bool Read(const Json& value, Type& out, ReadContext& ctx); \
        static Json Write(const Type& value, WriteContext& ctx);    \
    }
KORVANE_DECLARE_CODEC(bool);
KORVANE_DECLARE_CODEC(float);
KORVANE_DECLARE_CODEC(double);
KORVANE_DECLARE_CODEC(std::string);
KORVANE_DECLARE_CODEC(std::uint32_t);  // a layer mask
KORVANE_DECLARE_CODEC(Vector2);
KORVANE_DECLARE_CODEC(Vector3);
KORVANE_DECLARE_CODEC(Vector4);
KORVANE_DECLARE_CODEC(Quaternion);
KORVANE_DECLARE_CODEC(Color);
KORVANE_DECLARE_CODEC(Curve);
KORVANE_DECLARE_CODEC(Rect);
#undef KORVANE_DECLARE_CODEC

/// Every other integer type, range-checked.
template <class T>
    requires(std::is_integral_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, std::uint32_t>)
struct FieldCodec<T> {
    [[nodiscard]] static bool Read(const Json& value, T& out, ReadContext& ctx) {
        constexpr auto high = static_cast<std::uint64_t>(std::numeric_limits<T>::max()) >
                                      static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())
                                  ? std::numeric_limits<std::int64_t>::max()
                                  : static_cast<std::int64_t>(std::numeric_limits<T>::max());
        std::int64_t v = 0;
        if (!detail::ReadInteger(value, static_cast<std::int64_t>(std::numeric_limits<T>::min()), high, v, ctx))
            return false;
        out = static_cast<T>(v);
        return true;
    }
    static Json Write(const T& value, WriteContext&) { return Json(value); }
};

template <class T>
struct FieldCodec<std::vector<T>> {
    /// All elements or nothing: one bad element leaves the whole list as it was.
    [[nodiscard]] static bool Read(const Json& value, std::vector<T>& out, ReadContext& ctx) {
        if (!value.is_array()) {
            ctx.Error("expected an array, got " + detail::DescribeJson(value));
            return false;
        }
        std::vector<T> items;
        items.reserve(value.size());
        bool ok = true;
        for (std::size_t i = 0; i < value.size(); ++i) {
            ReadContext::PathScope scope(ctx, i);
            T item{};
            if (FieldCodec<T>::Read(value[i], item, ctx))
                items.push_back(std::move(item));
            else
                ok = false;
        }
        if (ok) out = std::move(items);
        return ok;
    }
    static Json Write(const std::vector<T>& value, WriteContext& ctx) {
        Json array = Json::array();
        for (const T& item : value) array.push_back(FieldCodec<T>::Write(item, ctx));
        return array;
    }
};

/// Weak handles to scene objects, components and assets.
template <class T>
    requires std::is_base_of_v<Object, T>
struct FieldCodec<Ref<T>> {
    [[nodiscard]] static bool Read(const Json& value, Ref<T>& out, ReadContext& ctx) {
        constexpr detail::RefKind kind = std::is_base_of_v<Asset, T>       ? detail::RefKind::Asset
                                         : std::is_base_of_v<Component, T> ? detail::RefKind::Component
                                                                           : detail::RefKind::Object;
        Object* target = nullptr;
        if (!detail::ReadRef(value, ctx, detail::RefQuery{kind, typeid(T), &detail::IsA<T>}, target)) return false;
        out = Ref<T>(dynamic_cast<T*>(target));
        return true;
    }
    static Json Write(const Ref<T>& value, WriteContext& ctx) { return detail::WriteRef(value.Get(), ctx); }
};

/// Member names of an enum, for `EnumField`. Reads a name (or a listed number); writes the name.
template <class E>
class EnumNames {
public:
    EnumNames(std::initializer_list<std::pair<std::string_view, E>> names) {
        for (const auto& [name, value] : names) m_entries.emplace_back(std::string(name), value);
    }
    [[nodiscard]] bool Read(const Json& value, E& out, ReadContext& ctx) const {
        if (value.is_string()) {
            const auto& text = value.get_ref<const std::string&>();
            for (const auto& [name, v] : m_entries)
                if (name == text) {
                    out = v;
                    return true;
                }
            ctx.Error("unknown name '" + text + "' (expected one of " + List() + ")");
            return false;
        }
        if (value.is_number_integer()) {
            const auto n = value.get<long long>();
            for (const auto& entry : m_entries)
                if (static_cast<long long>(entry.second) == n) {
                    out = entry.second;
                    return true;
                }
        }
        ctx.Error("expected one of " + List() + ", got " + detail::DescribeJson(value));
        return false;
    }
    Json Write(E value) const {
        for (const auto& [name, v] : m_entries)
            if (v == value) return Json(name);
        return Json(static_cast<long long>(value));
    }

private:
    std::string List() const {
        std::string list;
        for (const auto& entry : m_entries) list += (list.empty() ? "" : ", ") + entry.first;
        return list;
    }
    std::vector<std::pair<std::string, E>> m_entries;
};

namespace detail {
/// Field over a data member; `Owner` is the type the type-erased `self` points at.
template <class Owner, class C, class T>
FieldInfo MemberField(std::string_view name, T C::*member) {
    FieldInfo f;
    f.name = std::string(name);
    f.read = [member](void* self, const Json& value, ReadContext& ctx) {
        C& object = static_cast<C&>(*static_cast<Owner*>(self));
        T copy = object.*member;
        if (!FieldCodec<T>::Read(value, copy, ctx)) return false;
        object.*member = std::move(copy);
        return true;
    };
    f.write = [member](const void* self, WriteContext& ctx) {
        const C& object = static_cast<const C&>(*static_cast<const Owner*>(self));
        return FieldCodec<T>::Write(object.*member, ctx);
    };
    return f;
}

template <class Owner, class C, class E>
FieldInfo EnumMemberField(std::string_view name, E C::*member, EnumNames<E> names) {
    FieldInfo f;
    f.name = std::string(name);
    f.read = [member, names](void* self, const Json& value, ReadContext& ctx) {
        C& object = static_cast<C&>(*static_cast<Owner*>(self));
        E v = object.*member;
        if (!names.Read(value, v, ctx)) return false;
        object.*member = v;
        return true;
    };
    f.write = [member, names](const void* self, WriteContext&) {
        return names.Write(static_cast<const C&>(*static_cast<const Owner*>(self)).*member);
    };
    return f;
}
}  // namespace detail

}  // namespace eng
