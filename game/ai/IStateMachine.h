#pragma once
#include <any>
#include <typeinfo>

namespace Korvane {

class IState;

/// A machine seen without its owner type. `Change(type)` takes the state's class (`&typeid(S)`).
class IStateMachine {
public:
    virtual ~IStateMachine() = default;
    virtual IState* Current() const = 0;
    virtual void Change(const std::type_info* type) = 0;
    virtual void Handle(const std::any& arg) = 0;
    virtual void Process() = 0;
};

}  // namespace Korvane
