#pragma once
// Loading assets by name and type, once.
//
// `LoadNow` reads, parses and caches at once; `LoadAsync` queues the request and completes it
// in a later `Update` (the frame's load-completion point), never inside the call. Each
// successful LoadNow/LoadAsync takes one reference, given back with `Release`; `UnloadUnused`
// destroys assets nobody holds (their `Ref`s then read empty). Assets loaded for content
// references ({"$asset"}, nested templates) are pinned until `Clear`, since the objects that
// use them cannot give them back.
//
// Kinds: TextAsset (any text file), Template (*.tmpl.json) and SceneDocument (*.scene.json,
// parsed once and kept pinned: reloading an unchanged scene parses nothing) are built in; other
// libraries add theirs with `RegisterLoader<T>`. A request for the base `Asset` picks by name: *.tmpl.json is
// a Template, anything else text.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/IAssetResolver.h"
#include "engine/core/LoadReport.h"

namespace eng {

class IAssetSource;

class AssetCache final : public IAssetResolver {
public:
    /// Builds an asset from its text; null after adding the reason to `report`.
    using Loader =
        std::function<std::unique_ptr<Asset>(const std::string& name, std::string_view text, AssetCache& cache,
                                             LoadReport& report)>;
    /// `asset` is null on failure, with `error` saying why (file and place included).
    using Callback = std::function<void(Asset* asset, const std::string& error)>;

    explicit AssetCache(const IAssetSource& source);
    ~AssetCache() override;
    AssetCache(const AssetCache&) = delete;
    AssetCache& operator=(const AssetCache&) = delete;

    const IAssetSource& Source() const { return m_source; }

    template <class T>
    void RegisterLoader(Loader loader) {
        RegisterLoader(std::type_index(typeid(T)), std::move(loader));
    }
    void RegisterLoader(std::type_index type, Loader loader);

    /// The cached or newly loaded asset; null on failure (reasons in `report` and the log).
    Asset* LoadNow(std::string_view name, const std::type_info& type, LoadReport* report = nullptr);
    template <class T>
    T* LoadNow(std::string_view name, LoadReport* report = nullptr) {
        return static_cast<T*>(LoadNow(name, typeid(T), report));
    }
    /// Completes in a later Update with the asset or the error.
    void LoadAsync(std::string name, const std::type_info& type, Callback done);
    /// The cached or newly loaded asset, pinned (kept until `Clear`, no reference taken); null
    /// after adding the reasons to `report`.
    Asset* LoadPinned(std::string_view name, const std::type_info& type, LoadReport& report);
    template <class T>
    T* LoadPinned(std::string_view name, LoadReport& report) {
        return static_cast<T*>(LoadPinned(name, typeid(T), report));
    }
    /// As LoadPinned, but the file is read each time and the asset rebuilt when its text has
    /// changed since it was built (scenes: reloading parses nothing, an edited file is seen).
    Asset* LoadPinnedCurrent(std::string_view name, const std::type_info& type, LoadReport& report);
    template <class T>
    T* LoadPinnedCurrent(std::string_view name, LoadReport& report) {
        return static_cast<T*>(LoadPinnedCurrent(name, typeid(T), report));
    }
    /// Completes the async requests made before this call.
    void Update();
    std::size_t PendingCount() const { return m_pending.size(); }

    /// Gives back one reference taken by LoadNow/LoadAsync.
    void Release(Asset* asset);
    /// Destroys every unpinned asset with no references left; returns how many.
    std::size_t UnloadUnused();
    /// Destroys everything (pinned too).
    void Clear();
    bool IsCached(std::string_view name, const std::type_info& type) const;

    // IAssetResolver: loads for content references, pinned.
    Asset* ResolveAsset(std::string_view path, const std::type_info& type, std::string& error) override;
    const nlohmann::json* ResolveTemplate(std::string_view path, std::string& error) override;

private:
    struct Entry {
        std::unique_ptr<Asset> asset;
        int references = 0;
        bool pinned = false;
        std::size_t textHash = 0;  // of the text it was built from
    };
    struct Request {
        std::string name;
        std::type_index type;
        Callback done;
    };
    using Key = std::pair<std::string, std::type_index>;
    /// Orders keys by name then kind, and finds them by a viewed name: a lookup builds no string.
    struct KeyLess {
        using is_transparent = void;
        template <class A, class B>
        bool operator()(const A& a, const B& b) const {
            const std::string_view an = a.first, bn = b.first;
            return an < bn || (an == bn && a.second < b.second);
        }
    };

    std::type_index KindFor(std::string_view name, std::type_index type) const;
    /// With `rebuildIfChanged` the file is read even when cached, and a changed text rebuilds.
    Entry* Load(std::string_view name, std::type_index type, LoadReport& report, bool rebuildIfChanged = false);

    const IAssetSource& m_source;
    std::map<std::type_index, Loader> m_loaders;
    std::map<Key, Entry, KeyLess> m_entries;
    std::vector<Request> m_pending;
};

}  // namespace eng
