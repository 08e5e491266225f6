#pragma once
#include <memory>
#include <string>
#include <typeindex>

#include "game/ui/framework/UILocator.h"

namespace Korvane {

class IHolder;
class UIBaseComponent;

/// A component class as a value: its type (registries match classes exactly, not by
/// inheritance), its readable name and a way to construct it with (holder, locator).
class UIComponentClass {
public:
    using Factory = std::unique_ptr<UIBaseComponent> (*)(IHolder* holder, UILocator var_arg);

    /// The one descriptor of T (T constructible from (IHolder*, UILocator)).
    template <class T>
    static const UIComponentClass& Of() {
        static const UIComponentClass descriptor(typeid(T), &Make<T>);
        return descriptor;
    }

    std::type_index Type() const { return m_type; }
    /// The class name without namespaces ("UIButton").
    const std::string& Name() const { return m_name; }
    std::unique_ptr<UIBaseComponent> Create(IHolder* holder, UILocator var_arg) const {
        return m_factory(holder, std::move(var_arg));
    }

    bool operator==(const UIComponentClass& other) const { return m_type == other.m_type; }

private:
    UIComponentClass(const std::type_info& type, Factory factory);
    template <class T>
    static std::unique_ptr<UIBaseComponent> Make(IHolder* holder, UILocator var_arg) {
        return std::make_unique<T>(holder, std::move(var_arg));
    }

    std::type_index m_type;
    std::string m_name;
    Factory m_factory;
};

}  // namespace Korvane
