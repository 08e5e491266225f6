#pragma once
// The pool of template instances, by path.
//
// How this works: a path (relative to the asset root, ending with the template extension)
// is loaded once through the resource helper; the template is kept, and idle instances wait
// switched off under the persistent "Cache" object, the most recently given back first
// reused. `GetInstanceAsync` answers inside the call when an idle instance or the template is
// there, otherwise after the load, in a later frame. An instance handed out belongs to the
// caller until `RecycleInstance` gives it back. Idle instances destroyed by someone else are
// noticed when popped (reported, and not handed out). Main thread only.

#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/runtime/Singleton.h"

namespace eng {
class Template;
class Transform;
}

namespace Korvane {

class ResourcePool : public Singleton<ResourcePool> {
public:
    static constexpr const char* CacheName = "Cache";

    using InstanceCallback = std::function<void(eng::GameObject* instance)>;
    using ProgressCallback = std::function<void(float progress)>;

    ResourcePool();
    ~ResourcePool() override;

    void Init() override;
    /// `Cleanup(true)`, then destroys the "Cache" object.
    void Dispose() override;

    /// Hands an active instance of `path` (or null when it cannot be loaded) to `callback`:
    /// at once when one is cached, else after loading.
    void GetInstanceAsync(const std::string& path, InstanceCallback callback);
    /// The same as a routine; nothing is called back when no instance can be obtained.
    eng::Routine CoGetInstanceAsync(std::string path, ProgressCallback progress_callback,
                                    InstanceCallback asset_callback);
    /// Loads the template of `path` and makes `count` idle instances, then calls `callback`
    /// (at once when the path is cached already).
    void PreLoadInstanceAsync(const std::string& path, int count, std::function<void()> callback);
    /// The same as a routine.
    eng::Routine CoPreLoadInstanceAsync(std::string path, int count, ProgressCallback progress_callback);
    /// Gives `instance` back: it is switched off under "Cache" and reused first. A path that
    /// is not a template's is reported and the instance left alone.
    void RecycleInstance(const std::string& path, eng::GameObject* instance);
    /// True when an idle instance or the template of `path` is there; a path that is not a
    /// template's is reported and counts as not cached.
    bool CheckHasCached(const std::string& path);
    /// An idle instance (still switched off), or a new parentless clone of the template, or
    /// null when nothing is cached or the popped idle instance was destroyed (reported).
    eng::GameObject* TryGetFromCache(const std::string& path);
    /// Destroys every idle instance and forgets them; `includePooledGo` also forgets the
    /// templates, so the next request loads again.
    void Cleanup(bool includePooledGo);

    /// Idle instances waiting for `path`.
    std::size_t IdleCount(std::string_view path) const;
    bool HasTemplate(std::string_view path) const;
    /// The node idle instances hang under (found or created on demand); null while no world
    /// exists.
    eng::Transform* CacheRoot();

private:
    bool IsTemplatePath(const std::string& path) const;
    void CacheAndInstantiate(const std::string& path, eng::Template& tpl, int count);

    eng::Ref<eng::GameObject> m_cacheTransRoot;
    std::map<std::string, eng::Ref<eng::Template>, std::less<>> m_goPool;
    std::map<std::string, std::vector<eng::Ref<eng::GameObject>>, std::less<>> m_instCache;
};

}  // namespace Korvane
