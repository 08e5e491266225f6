#include "game/ui/framework/UIBaseContainer.h"

#include <algorithm>

namespace Korvane {

UIBaseContainer::UIBaseContainer(IHolder* holder, UILocator var_arg, uint8_t hooks)
    : UIBaseComponent(holder, std::move(var_arg), hooks) {}

UIBaseContainer::~UIBaseContainer() = default;

UIBaseContainer::PathEntry* UIBaseContainer::FindEntry(std::string_view path) {
    for (PathEntry& e : m_entries)
        if (e.path == path) return &e;
    return nullptr;
}

const UIBaseContainer::PathEntry* UIBaseContainer::FindEntry(std::string_view path) const {
    for (const PathEntry& e : m_entries)
        if (e.path == path) return &e;
    return nullptr;
}

void UIBaseContainer::Register(UIBaseComponent* component, std::type_index type) {
    PathEntry* entry = FindEntry(component->GetName());
    if (!entry) {
        m_entries.push_back({component->GetName(), {}});
        entry = &m_entries.back();
    }
    for (Registered& r : entry->items) {
        if (r.component && r.type == type) {
            r.component = component;  // same path and class: replaced
            return;
        }
    }
    entry->items.push_back({type, component});
}

bool UIBaseContainer::Unregister(UIBaseComponent* component) {
    bool found = false;
    for (PathEntry& e : m_entries) {
        for (std::size_t i = 0; i < e.items.size(); ++i) {
            if (e.items[i].component != component) continue;
            found = true;
            if (m_walking > 0) {
                e.items[i].component = nullptr;  // compacted by the next change outside a walk
            } else {
                e.items.erase(e.items.begin() + static_cast<std::ptrdiff_t>(i));
                --i;
            }
        }
    }
    return found;
}

std::unique_ptr<UIBaseComponent> UIBaseContainer::TakeOwned(UIBaseComponent* component) {
    auto it = std::find_if(m_owned.begin(), m_owned.end(), [&](const auto& p) { return p.get() == component; });
    if (it == m_owned.end()) return nullptr;
    std::unique_ptr<UIBaseComponent> owned = std::move(*it);
    m_owned.erase(it);
    return owned;
}

void UIBaseContainer::Adopt(std::unique_ptr<UIBaseComponent> component) {
    if (component) m_owned.push_back(std::move(component));
}

UIBaseComponent* UIBaseContainer::AddComponent(const UIComponentClass& cls, UILocator var_arg, const UIArgs& args) {
    m_graveyard.clear();
    if (auto* const* existing = std::get_if<UIBaseComponent*>(&var_arg); existing && *existing) {
        Register(*existing, cls.Type());
        ++m_length;
        return *existing;
    }
    std::unique_ptr<UIBaseComponent> made = cls.Create(this, std::move(var_arg));
    UIBaseComponent* component = made.get();
    m_owned.push_back(std::move(made));
    component->OnCreate(args);
    Register(component, cls.Type());
    ++m_length;
    return component;
}

UIBaseComponent* UIBaseContainer::GetComponent(std::string_view name, const UIComponentClass* cls) const {
    const PathEntry* entry = FindEntry(name);
    if (!entry) return nullptr;
    for (const Registered& r : entry->items)
        if (r.component && (!cls || r.type == cls->Type())) return r.component;
    return nullptr;
}

std::vector<UIBaseComponent*> UIBaseContainer::GetComponents(const UIComponentClass& cls) const {
    std::vector<UIBaseComponent*> out;
    for (const PathEntry& e : m_entries)
        for (const Registered& r : e.items)
            if (r.component && r.type == cls.Type()) out.push_back(r.component);
    return out;
}

std::vector<UIBaseComponent*> UIBaseContainer::GetComponents(std::string_view path) const {
    std::vector<UIBaseComponent*> out;
    if (const PathEntry* entry = FindEntry(path))
        for (const Registered& r : entry->items)
            if (r.component) out.push_back(r.component);
    return out;
}

void UIBaseContainer::DeleteAndFree(UIBaseComponent* component) {
    component->Delete();  // leaves the registry through OnComponentDestroy
    Unregister(component);
    m_graveyard.clear();
    TakeOwned(component);  // freed here when it was ours
}

bool UIBaseContainer::RemoveComponent(std::string_view name, const UIComponentClass* cls) {
    UIBaseComponent* component = GetComponent(name, cls);
    if (!component) return false;
    DeleteAndFree(component);
    return true;
}

std::size_t UIBaseContainer::RemoveComponents(const UIComponentClass& cls) {
    const std::vector<UIBaseComponent*> found = GetComponents(cls);
    for (UIBaseComponent* c : found) DeleteAndFree(c);
    return found.size();
}

std::size_t UIBaseContainer::RemoveComponents(std::string_view path) {
    const std::vector<UIBaseComponent*> found = GetComponents(path);
    for (UIBaseComponent* c : found) DeleteAndFree(c);
    return found.size();
}

void UIBaseContainer::Walk(const std::function<bool(UIBaseComponent*)>& callback, const UIComponentClass* cls) const {
    ++m_walking;
    for (const PathEntry& e : m_entries) {
        for (const Registered& r : e.items) {
            if (!r.component || (cls && r.type != cls->Type())) continue;
            if (callback(r.component)) {
                --m_walking;
                return;
            }
        }
    }
    --m_walking;
}

void UIBaseContainer::OnEnabled() {
    UIBaseComponent::OnEnabled();
    ForEachRegistered([](UIBaseComponent* c) {
        c->OnEnabled();
        return false;
    });
}

void UIBaseContainer::OnDisabled() {
    UIBaseComponent::OnDisabled();
    ForEachRegistered([](UIBaseComponent* c) {
        c->OnDisabled();
        return false;
    });
}

void UIBaseContainer::OnComponentSetName(UIBaseComponent* component, std::string_view new_name) {
    const std::string oldName = component->GetName();
    if (oldName == new_name) return;
    auto it = std::find_if(m_entries.begin(), m_entries.end(), [&](const PathEntry& e) { return e.path == oldName; });
    // Only a registered component moves its path (an owned helper outside the registry does not).
    if (it == m_entries.end() ||
        std::none_of(it->items.begin(), it->items.end(), [&](const Registered& r) { return r.component == component; }))
        return;
    std::vector<Registered> moved = std::move(it->items);
    m_entries.erase(it);
    for (const Registered& r : moved) {
        if (!r.component) continue;
        r.component->StoreName(std::string(new_name));
        if (eng::GameObject* go = r.component->GetGameObject()) go->SetName(std::string(new_name));
        Register(r.component, r.type);
    }
}

void UIBaseContainer::OnComponentDestroy(UIBaseComponent* component) {
    if (m_destroying) return;  // this container is deleting its children itself
    if (Unregister(component)) --m_length;
    if (std::unique_ptr<UIBaseComponent> owned = TakeOwned(component)) m_graveyard.push_back(std::move(owned));
}

void UIBaseContainer::OnDestroyed() {
    m_destroying = true;
    // Children this container holds go first, the registry after them.
    std::vector<UIBaseComponent*> children;
    for (const PathEntry& e : m_entries)
        for (const Registered& r : e.items)
            if (r.component && r.component->GetHolder() == this &&
                std::find(children.begin(), children.end(), r.component) == children.end())
                children.push_back(r.component);
    for (UIBaseComponent* c : children) c->Delete();
    // Owned components that were never registered (or were replaced) end too.
    for (const auto& owned : m_owned) owned->Delete();
    m_entries.clear();
    m_length = 0;
    m_destroying = false;
    UIBaseComponent::OnDestroyed();
    // Freed last: nothing above may still run on them. (Freed again at destruction otherwise.)
    m_graveyard.clear();
    m_owned.clear();
}

}  // namespace Korvane
