#include "framework/base/Registry.h"

#include <algorithm>

#include "framework/base/FrameworkComponent.h"
#include "framework/base/TypeName.h"
#include "framework/log/Log.h"

namespace fw {

namespace {
struct State {
    std::vector<FrameworkComponent*> components;
    std::vector<std::type_index> types;  // parallel to components
    uint64_t version = 1;
    FrameworkRoot* root = nullptr;
};
State& S() {
    static State s;
    return s;
}
}  // namespace

FrameworkComponent* Registry::Find(std::type_index type) {
    const State& s = S();
    for (std::size_t i = 0; i < s.types.size(); ++i)
        if (s.types[i] == type) return s.components[i];
    return nullptr;
}

const std::vector<FrameworkComponent*>& Registry::Components() { return S().components; }

bool Registry::Contains(const FrameworkComponent* component) {
    const auto& list = S().components;
    return std::find(list.begin(), list.end(), component) != list.end();
}

uint64_t Registry::Version() { return S().version; }

FrameworkRoot* Registry::Root() { return S().root; }

bool Registry::Register(FrameworkComponent& c) {
    State& s = S();
    if (c.m_registered) return true;
    const std::type_index type(typeid(c));
    if (FrameworkComponent* existing = Find(type)) {
        Log::Error("Framework component '{0}' is already registered (on '{1}'); the one on '{2}' is ignored.", TypeName(type),
                   existing->GetGameObject().GetName(), c.GetGameObject().GetName());
        return false;
    }
    s.components.push_back(&c);
    s.types.push_back(type);
    c.m_registered = true;
    ++s.version;
    return true;
}

void Registry::Unregister(FrameworkComponent& c) {
    State& s = S();
    for (std::size_t i = 0; i < s.components.size(); ++i) {
        if (s.components[i] != &c) continue;
        s.components.erase(s.components.begin() + static_cast<std::ptrdiff_t>(i));
        s.types.erase(s.types.begin() + static_cast<std::ptrdiff_t>(i));
        ++s.version;
        break;
    }
    c.m_registered = false;
}

bool Registry::SetRoot(FrameworkRoot* root) {
    State& s = S();
    if (s.root && s.root != root) return false;
    s.root = root;
    return true;
}

void Registry::ClearRoot(FrameworkRoot* root) {
    if (S().root == root) S().root = nullptr;
}

}  // namespace fw
