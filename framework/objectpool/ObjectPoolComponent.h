#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>

#include "framework/base/FrameworkComponent.h"
#include "framework/log/Log.h"
#include "framework/objectpool/ObjectPool.h"

namespace eng {
class ComponentRegistry;
}

namespace fw {

/// The pool manager: pools by object type and name, auto-released in the framework update and
/// shut down (every object released with isShutdown = true) when the component goes away.
class ObjectPoolComponent final : public FrameworkComponent {
public:
    ~ObjectPoolComponent() override;

    /// A new pool; null (with an error) when one of that type and name exists.
    template <class T>
    ObjectPool<T>* CreatePool(std::string name, int capacity, bool singleSpawn = true) {
        auto key = std::make_pair(std::type_index(typeid(T)), name);
        if (m_pools.find(key) != m_pools.end()) {
            Log::Error("Already exist object pool '{0}'.", name);
            return nullptr;
        }
        auto pool = std::make_unique<ObjectPool<T>>(std::move(name), capacity, singleSpawn);
        ObjectPool<T>* raw = pool.get();
        m_pools.emplace(std::move(key), std::move(pool));
        return raw;
    }
    template <class T>
    ObjectPool<T>* GetPool(std::string_view name) const {
        auto it = m_pools.find(std::make_pair(std::type_index(typeid(T)), std::string(name)));
        return it == m_pools.end() ? nullptr : static_cast<ObjectPool<T>*>(it->second.get());
    }
    template <class T>
    bool HasPool(std::string_view name) const {
        return GetPool<T>(name) != nullptr;
    }
    template <class T>
    bool DestroyPool(std::string_view name) {
        return m_pools.erase(std::make_pair(std::type_index(typeid(T)), std::string(name))) > 0;
    }
    int Count() const { return static_cast<int>(m_pools.size()); }
    void ReleaseAllUnused();

    void OnFrameworkUpdate(float elapseSeconds, float realElapseSeconds) override;
    void OnDestroy() override;

private:
    std::map<std::pair<std::type_index, std::string>, std::unique_ptr<ObjectPoolBase>> m_pools;
};

/// Registers this library's components for scenes ("ObjectPoolComponent").
void RegisterObjectPoolComponents(eng::ComponentRegistry& registry);

}  // namespace fw
