#pragma once
#include <any>
#include <typeinfo>

#include "framework/base/Referenceable.h"

namespace fw {

/// A named-slot value of one fixed type (fsm data, data nodes). `GetValue`/`SetValue` move the
/// value through std::any for code that does not know the type; typed code uses
/// `TypedVariable<T>` directly.
class Variable : public Referenceable {
public:
    /// The C++ type of the value held.
    virtual const std::type_info& Type() const = 0;
    virtual std::any GetValue() const = 0;
    /// False (value unchanged) when `value` does not hold `Type()`.
    [[nodiscard]] virtual bool SetValue(const std::any& value) = 0;
    /// Back to the type's default value (0, false, empty).
    virtual void Reset() = 0;
};

}  // namespace fw
