/*
 * Keeps templates and switched-off instances by path, so that repeated requests need neither a
 * load nor, often, a new clone. Requests first try TryGetFromCache; on a miss they preload through
 * ResourceHelper, which stores the template and one idle instance, and then try the cache again.
 * The callback and the routine versions share CacheAndInstantiate and the same two maps. Code that
 * continues after a load asks for Instance() again instead of relying on the pool that started it.
 */
#include "game/runtime/ResourcePool.h"

#include "engine/assets/Template.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/runtime/Logger.h"
#include "game/runtime/ResourceHelper.h"

namespace Korvane {

ResourcePool::ResourcePool() = default;
ResourcePool::~ResourcePool() = default;

void ResourcePool::Init() { CacheRoot(); }

// Finds or creates the object on demand and returns null while no world exists. A newly created
// one is marked persistent so that a scene change does not take the idle instances with it.
eng::Transform* ResourcePool::CacheRoot() {
    // Found again when the old one is gone (another world, or destroyed by someone).
    if (!m_cacheTransRoot || m_cacheTransRoot->IsDestroyRequested()) {
        if (!eng::World::Current()) return nullptr;
        eng::GameObject* cache = eng::GameObject::Find(CacheName);
        if (!cache || cache->IsDestroyRequested()) {
            cache = eng::GameObject::Create(CacheName);
            if (!cache) return nullptr;
            eng::Object::MarkPersistent(cache);
        }
        m_cacheTransRoot = cache;
    }
    return &m_cacheTransRoot->GetTransform();
}

bool ResourcePool::IsTemplatePath(const std::string& path) const {
    if (eng::Template::IsTemplateName(path)) return true;
    Logger::LogError("ResourcePool: the object must be a template ({0}): {1}", std::string(eng::Template::Extension),
                     path);
    return false;
}

// A non-empty idle list counts as cached even if its instances were destroyed meanwhile; that
// shows only when one is popped. For the template an entry is not enough, its reference must still
// be set.
bool ResourcePool::CheckHasCached(const std::string& path) {
    if (!IsTemplatePath(path)) return false;
    if (auto it = m_instCache.find(path); it != m_instCache.end() && !it->second.empty()) return true;
    auto it = m_goPool.find(path);
    return it != m_goPool.end() && it->second;
}

// Takes from the back of the idle list, then falls back to the template. With A and B idle, three
// calls give B, then A, then a new clone. The caller has to switch the instance on.
eng::GameObject* ResourcePool::TryGetFromCache(const std::string& path) {
    if (!CheckHasCached(path)) return nullptr;
    if (auto it = m_instCache.find(path); it != m_instCache.end() && !it->second.empty()) {
        eng::Ref<eng::GameObject> instance = it->second.back();
        it->second.pop_back();
        if (!instance || instance->IsDestroyRequested()) {
            Logger::LogError("ResourcePool: a cached instance of {0} is missing (it was destroyed while idle).", path);
            return nullptr;
        }
        return instance.Get();
    }
    // CheckHasCached succeeded and no idle instance is left, so the template entry exists and is
    // set.
    eng::Template* tpl = m_goPool.find(path)->second.Get();
    return tpl->Instantiate(nullptr);
}

// Replaces the stored template and adds to the idle list without clearing it. A count of 0 stores
// just the template. A clone that cannot be made is skipped, so fewer than count may be added.
void ResourcePool::CacheAndInstantiate(const std::string& path, eng::Template& tpl, int count) {
    m_goPool[path] = &tpl;
    auto& idle = m_instCache[path];
    eng::Transform* root = CacheRoot();
    for (int i = 0; i < count; ++i) {
        eng::GameObject* instance = tpl.Instantiate(root);
        if (!instance) continue;
        instance->SetActive(false);
        idle.emplace_back(instance);
    }
}

// A cached path returns early whatever the count: asking for 5 while one instance is idle makes no
// more. The callback also runs after a failed load, so it has to check the cache itself.
void ResourcePool::PreLoadInstanceAsync(const std::string& path, int count, std::function<void()> callback) {
    if (CheckHasCached(path)) {
        if (callback) callback();
        return;
    }
    ResourceHelper::Instance().LoadAsync(path, typeid(eng::Template),
                                         [path, count, callback = std::move(callback)](eng::Asset* asset) {
                                             // The pool may have been deleted and made again meanwhile.
                                             ResourcePool& pool = Instance();
                                             if (auto* tpl = dynamic_cast<eng::Template*>(asset))
                                                 pool.CacheAndInstantiate(path, *tpl, count);
                                             if (callback) callback();
                                         });
}

// If the first try pops a destroyed instance while the template is still held, the preload calls
// back at once and the second try takes the next idle instance or a clone. The callback gets null
// when that try fails as well.
void ResourcePool::GetInstanceAsync(const std::string& path, InstanceCallback callback) {
    if (eng::GameObject* instance = TryGetFromCache(path)) {
        instance->SetActive(true);
        if (callback) callback(instance);
        return;
    }
    PreLoadInstanceAsync(path, 1, [path, callback = std::move(callback)] {
        eng::GameObject* instance = Instance().TryGetFromCache(path);
        if (instance) instance->SetActive(true);
        if (callback) callback(instance);
    });
}

eng::Routine ResourcePool::CoPreLoadInstanceAsync(std::string path, int count, ProgressCallback progress_callback) {
    // A cached path finishes here without any progress call, so callers must not wait for a report
    // of 1.
    if (Instance().CheckHasCached(path)) co_return;
    eng::Asset* loaded = nullptr;
    // The callback may write to a local by reference because this routine's frame stays alive
    // while it waits for the load.
    co_await ResourceHelper::Instance().CoLoadAsync(path, typeid(eng::Template), std::move(progress_callback),
                                                    [&loaded](eng::Asset* asset) { loaded = asset; });
    if (auto* tpl = dynamic_cast<eng::Template*>(loaded)) Instance().CacheAndInstantiate(path, *tpl, count);
}

eng::Routine ResourcePool::CoGetInstanceAsync(std::string path, ProgressCallback progress_callback,
                                              InstanceCallback asset_callback) {
    eng::GameObject* instance = Instance().TryGetFromCache(path);
    if (!instance) {
        co_await Instance().CoPreLoadInstanceAsync(path, 1, std::move(progress_callback));
        // The preload has no result of its own; a failed load shows as null here.
        instance = Instance().TryGetFromCache(path);
    }
    if (!instance) co_return;
    instance->SetActive(true);
    if (asset_callback) asset_callback(instance);
}

// The path is the key under which the instance is handed out again, so it must be the one it was
// obtained with. Null or already destroyed instances are ignored.
void ResourcePool::RecycleInstance(const std::string& path, eng::GameObject* instance) {
    if (!IsTemplatePath(path)) return;
    if (!instance || instance->IsDestroyRequested()) return;
    instance->GetTransform().SetParent(CacheRoot());
    instance->SetActive(false);
    m_instCache[path].emplace_back(instance);
}

// Reaches idle instances only; those handed out are not in the map and stay with their callers.
void ResourcePool::Cleanup(bool includePooledGo) {
    for (auto& [path, idle] : m_instCache)
        for (eng::Ref<eng::GameObject>& instance : idle)
            if (instance) eng::Object::Destroy(instance.Get());
    m_instCache.clear();
    if (includePooledGo) m_goPool.clear();
}

// Clearing the reference makes a later CacheRoot look for or create the object anew.
void ResourcePool::Dispose() {
    Cleanup(true);
    if (m_cacheTransRoot) eng::Object::Destroy(m_cacheTransRoot.Get());
    m_cacheTransRoot.Reset();
}

// Counts entries, including instances destroyed while idle and not popped yet.
std::size_t ResourcePool::IdleCount(std::string_view path) const {
    auto it = m_instCache.find(path);
    return it == m_instCache.end() ? 0 : it->second.size();
}

bool ResourcePool::HasTemplate(std::string_view path) const {
    auto it = m_goPool.find(path);
    return it != m_goPool.end() && it->second;
}

}  // namespace Korvane
