#pragma once
// Nested records inside component fields (a producer phase's settings, a wave entry).
// A struct opts in with
//     static void Reflect(eng::StructReflector& r) { r.Field("count", &Wave::count); }
// and is then written as a JSON object of its fields, alone or in a std::vector. Fields must be
// members of the struct itself (not of a base struct). Unknown keys warn; a bad value is
// reported and leaves that member as it was.

#include <string_view>
#include <vector>

#include "engine/core/ComponentType.h"
#include "engine/core/FieldCodec.h"

namespace eng {

class StructReflector {
public:
    template <class C, class T>
    StructReflector& Field(std::string_view name, T C::*member) {
        m_fields.push_back(detail::MemberField<C, C, T>(name, member));
        return *this;
    }
    template <class C, class E>
    StructReflector& EnumField(std::string_view name, E C::*member,
                               std::initializer_list<std::pair<std::string_view, E>> names) {
        m_fields.push_back(detail::EnumMemberField<C, C, E>(name, member, EnumNames<E>(names)));
        return *this;
    }
    const std::vector<FieldInfo>& Fields() const { return m_fields; }

private:
    std::vector<FieldInfo> m_fields;
};

template <class T>
concept ReflectedStruct = requires(StructReflector& r) { T::Reflect(r); };

/// The fields of a reflected struct, described once.
template <ReflectedStruct T>
const std::vector<FieldInfo>& StructFields() {
    static const std::vector<FieldInfo> fields = [] {
        StructReflector r;
        T::Reflect(r);
        return r.Fields();
    }();
    return fields;
}

namespace detail {
[[nodiscard]] bool ReadStruct(const std::vector<FieldInfo>& fields, void* self, const Json& value, ReadContext& ctx);
Json WriteStruct(const std::vector<FieldInfo>& fields, const void* self, WriteContext& ctx);
}  // namespace detail

template <ReflectedStruct T>
struct FieldCodec<T> {
    [[nodiscard]] static bool Read(const Json& value, T& out, ReadContext& ctx) {
        return detail::ReadStruct(StructFields<T>(), &out, value, ctx);
    }
    static Json Write(const T& value, WriteContext& ctx) { return detail::WriteStruct(StructFields<T>(), &value, ctx); }
};

}  // namespace eng
