#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "game/ui/framework/UIBaseComponent.h"
#include "game/ui/framework/UIComponentClass.h"

namespace Korvane {

/// A component that makes and keeps components: a registry by path (in order of first
/// registration) and, within a path, by exact class (in order of registration; a second
/// component of the same path and class replaces the first). The container owns what it
/// constructed and deletes it with itself. `length` counts registrations less destroyed
/// children. The registry must not be changed from inside `Walk`.
class UIBaseContainer : public UIBaseComponent {
public:
    UIBaseContainer(IHolder* holder, UILocator var_arg, uint8_t hooks = Updatable::NoHooks);
    ~UIBaseContainer() override;

    /// Constructs `cls` with (this, `var_arg`), creates it with `args` and registers it under
    /// its name and `cls`. An existing component passed as `var_arg` is registered as it is.
    virtual UIBaseComponent* AddComponent(const UIComponentClass& cls, UILocator var_arg, const UIArgs& args = {});
    /// Typed form: by path, child index or scene object.
    template <class T>
    T* AddComponent(UILocator var_arg, const UIArgs& args = {}) {
        return dynamic_cast<T*>(AddComponent(UIComponentClass::Of<T>(), std::move(var_arg), args));
    }

    /// The component of exactly `cls` under `name`; without a class the first one registered
    /// under it. Null when absent.
    UIBaseComponent* GetComponent(std::string_view name, const UIComponentClass* cls = nullptr) const;
    template <class T>
    T* GetComponent(std::string_view name) const {
        return dynamic_cast<T*>(GetComponent(name, &UIComponentClass::Of<T>()));
    }
    /// Every registered component of exactly `cls`, in walk order.
    std::vector<UIBaseComponent*> GetComponents(const UIComponentClass& cls) const;
    /// Every component registered under `path` (empty for an unknown path).
    std::vector<UIBaseComponent*> GetComponents(std::string_view path) const;
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (UIBaseComponent* c : GetComponents(UIComponentClass::Of<T>())) out.push_back(static_cast<T*>(c));
        return out;
    }
    int32_t GetComponentsCount() const { return m_length; }

    /// Deletes the component `GetComponent(name, cls)` finds and removes its entry. True when one was removed.
    [[nodiscard]] bool RemoveComponent(std::string_view name, const UIComponentClass* cls);
    template <class T>
    [[nodiscard]] bool RemoveComponent(std::string_view name) {
        return RemoveComponent(name, &UIComponentClass::Of<T>());
    }
    /// The same for every component of `GetComponents(target)`; returns how many went. Path
    /// entries emptied this way stay.
    std::size_t RemoveComponents(const UIComponentClass& cls);
    std::size_t RemoveComponents(std::string_view path);
    template <class T>
    std::size_t RemoveComponents() {
        return RemoveComponents(UIComponentClass::Of<T>());
    }

    /// Visits components path by path (first registration order), each path's in registration
    /// order, only those of exactly `cls` when given, until `callback` returns true.
    void Walk(const std::function<bool(UIBaseComponent*)>& callback, const UIComponentClass* cls = nullptr) const;
    template <class T>
    void Walk(const std::function<bool(T*)>& callback) const {
        Walk([&](UIBaseComponent* c) { return callback(static_cast<T*>(c)); }, &UIComponentClass::Of<T>());
    }

    void OnEnabled() override;
    void OnDisabled() override;

    /// A registered component is being renamed: every component of its path moves to `new_name`.
    virtual void OnComponentSetName(UIBaseComponent* component, std::string_view new_name);
    /// A child is being deleted: it leaves the registry.
    virtual void OnComponentDestroy(UIBaseComponent* component);

protected:
    void OnDestroyed() override;
    /// Visits registered components without building a callable (enable/disable, lists).
    template <class F>
    void ForEachRegistered(F&& visit) const {
        ++m_walking;
        for (std::size_t p = 0; p < m_entries.size(); ++p)
            for (std::size_t i = 0; i < m_entries[p].items.size(); ++i)
                if (UIBaseComponent* c = m_entries[p].items[i].component)
                    if (visit(c)) {
                        --m_walking;
                        return;
                    }
        --m_walking;
    }
    /// Hands a component this container constructed elsewhere (a list's button group) to it.
    void Adopt(std::unique_ptr<UIBaseComponent> component);

private:
    struct Registered {
        std::type_index type;
        UIBaseComponent* component;
    };
    struct PathEntry {
        std::string path;
        std::vector<Registered> items;
    };
    PathEntry* FindEntry(std::string_view path);
    const PathEntry* FindEntry(std::string_view path) const;
    void Register(UIBaseComponent* component, std::type_index type);
    bool Unregister(UIBaseComponent* component);
    void DeleteAndFree(UIBaseComponent* component);
    std::unique_ptr<UIBaseComponent> TakeOwned(UIBaseComponent* component);

    std::vector<PathEntry> m_entries;
    std::vector<std::unique_ptr<UIBaseComponent>> m_owned;
    // Children that deleted themselves; freed at the next safe point (not inside their own call).
    std::vector<std::unique_ptr<UIBaseComponent>> m_graveyard;
    int32_t m_length = 0;
    mutable int m_walking = 0;
    bool m_destroying = false;
};

}  // namespace Korvane
