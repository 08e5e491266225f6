/*
 * Implements the Variable interface once for any value type, giving typed access directly and
 * untyped access through std::any.
 */
#pragma once
#include <cstdint>
#include <string>
#include <utility>

#include "framework/base/Variable.h"

namespace fw {

/// A variable holding a T (value-initialised: 0, false, empty).
template <class T>
class TypedVariable : public Variable {
public:
    TypedVariable() = default;
    explicit TypedVariable(T value) : m_value(std::move(value)) {}

    const T& Get() const { return m_value; }
    void Set(T value) { m_value = std::move(value); }

    const std::type_info& Type() const override { return typeid(T); }
    // Returns a copy, so changing the result does not change the variable.
    std::any GetValue() const override { return m_value; }
    bool SetValue(const std::any& value) override {
        // The pointer form of any_cast gives null on a mismatch instead of throwing. The type must
        // match exactly: VarInt refuses an int64_t, VarString a const char*, and VarObject a
        // shared_ptr to a derived class.
        if (const T* v = std::any_cast<T>(&value)) {
            m_value = *v;
            return true;
        }
        return false;
    }
    void Reset() override { m_value = T{}; }

private:
    T m_value{};
};

using VarInt = TypedVariable<int32_t>;
using VarLong = TypedVariable<int64_t>;
using VarByte = TypedVariable<uint8_t>;
using VarBool = TypedVariable<bool>;
using VarFloat = TypedVariable<float>;
using VarString = TypedVariable<std::string>;
/// Any user object (a shared reference; null by default).
using VarObject = TypedVariable<UserData>;

}  // namespace fw
