/*
 * Turns asset names into cached objects of a given type. Requests go through Load, which validates
 * the name, settles the kind and looks in m_entries; on a miss it reads the text from the source
 * and passes it to the loader registered for that kind. The public calls differ in how they keep
 * the entry afterwards, by a counted reference or by a pin. Async requests wait in m_pending until
 * Update sends them down the same path.
 */
#include "engine/assets/AssetCache.h"

#include <spdlog/spdlog.h>

#include "engine/assets/AssetName.h"
#include "engine/assets/IAssetSource.h"
#include "engine/assets/SceneDocument.h"
#include "engine/assets/Template.h"
#include "engine/assets/TextAsset.h"

namespace eng {

AssetCache::AssetCache(const IAssetSource& source) : m_source(source) {
    RegisterLoader<TextAsset>([](const std::string& name, std::string_view text, AssetCache&, LoadReport&) {
        auto asset = std::make_unique<TextAsset>(std::string(AssetName::FileName(name)), std::string(text));
        asset->SetPath(name);
        return std::unique_ptr<Asset>(std::move(asset));
    });
    RegisterLoader<Template>([](const std::string& name, std::string_view text, AssetCache& cache, LoadReport& report) {
        return std::unique_ptr<Asset>(Template::Parse(name, text, &cache, report));
    });
    RegisterLoader<SceneDocument>([](const std::string& name, std::string_view text, AssetCache& cache, LoadReport& report) {
        return std::unique_ptr<Asset>(SceneDocument::Parse(name, text, &cache, report));
    });
}

AssetCache::~AssetCache() { Clear(); }

// Registering a type again replaces its loader, but assets already built by the old one stay
// cached.
void AssetCache::RegisterLoader(std::type_index type, Loader loader) { m_loaders[type] = std::move(loader); }

std::type_index AssetCache::KindFor(std::string_view name, std::type_index type) const {
    // A concrete type is kept as asked, so one name can have two entries, for example as Template
    // and as TextAsset.
    if (type != std::type_index(typeid(Asset))) return type;
    return Template::IsTemplateName(name) ? std::type_index(typeid(Template)) : std::type_index(typeid(TextAsset));
}

AssetCache::Entry* AssetCache::Load(std::string_view name, std::type_index type, LoadReport& report,
                                     bool rebuildIfChanged) {
    std::string error;
    if (!AssetName::Validate(name, error)) {
        report.Error(std::string(name), {}, error);
        return nullptr;
    }
    const std::type_index kind = KindFor(name, type);
    auto cached = m_entries.find(std::pair{name, kind});
    // Ordinary requests stop here on a hit, without touching the source.
    if (cached != m_entries.end() && !rebuildIfChanged) return &cached->second;
    const std::string file(name);
    Key key{file, kind};
    auto loader = m_loaders.find(kind);
    if (loader == m_loaders.end()) {
        report.Error(file, {}, std::string("no loader for asset type ") + kind.name());
        return nullptr;
    }
    std::string text;
    if (!m_source.ReadText(name, text, error)) {
        report.Error(file, {}, error);
        return nullptr;
    }
    const std::size_t textHash = std::hash<std::string_view>{}(text);
    // Reached with a cached entry only when rebuilding was allowed: unchanged text keeps the
    // existing object, so pointers to it stay good.
    if (cached != m_entries.end() && cached->second.textHash == textHash) return &cached->second;
    // The loader gets the cache and may load other assets, adding entries meanwhile. This asset's
    // slot is therefore taken only after it returns.
    std::unique_ptr<Asset> asset = loader->second(file, text, *this, report);
    // A failed rebuild returns before the entry is touched, so the previous asset stays cached
    // although this call yields null.
    if (!asset) return nullptr;
    if (asset->GetPath().empty()) asset->SetPath(file);
    // On a rebuild this finds the old entry: its reference count and pin carry over, while the
    // assignment below destroys the old asset.
    Entry& entry = m_entries[std::move(key)];
    entry.asset = std::move(asset);
    entry.textHash = textHash;
    return &entry;
}

Asset* AssetCache::LoadNow(std::string_view name, const std::type_info& type, LoadReport* report) {
    LoadReport local;
    Entry* entry = Load(name, std::type_index(type), report ? *report : local);
    if (!entry) return nullptr;
    ++entry->references;
    return entry->asset.get();
}

void AssetCache::LoadAsync(std::string name, const std::type_info& type, Callback done) {
    m_pending.push_back({std::move(name), std::type_index(type), std::move(done)});
}

void AssetCache::Update() {
    if (m_pending.empty()) return;  // the usual frame: nothing to complete, nothing allocated
    // Requests made by the callbacks below wait for the next Update.
    std::vector<Request> batch;
    // Swapping leaves m_pending empty, so a callback that queues a request cannot reallocate the
    // vector being walked.
    batch.swap(m_pending);
    for (Request& request : batch) {
        LoadReport report;
        // The report stays quiet because a failure is logged once below, as a single message.
        report.SetLogging(false);
        Entry* entry = Load(request.name, request.type, report);
        std::string error;
        if (entry) {
            // Counted before the callback runs, so a callback that calls UnloadUnused cannot
            // destroy the asset it was just given.
            ++entry->references;
        } else {
            error = report.ToString();
            if (!error.empty() && error.back() == '\n') error.pop_back();
            spdlog::error("{}", error);
        }
        if (request.done) request.done(entry ? entry->asset.get() : nullptr, error);
    }
}

void AssetCache::Release(Asset* asset) {
    if (!asset) return;
    // Entries are keyed by name, so finding one by its object takes a linear search. An unknown
    // pointer is ignored, and the count stops at zero. Nothing is destroyed here; that waits for
    // UnloadUnused.
    for (auto& [key, entry] : m_entries)
        if (entry.asset.get() == asset) {
            if (entry.references > 0) --entry.references;
            return;
        }
}

std::size_t AssetCache::UnloadUnused() {
    return std::erase_if(m_entries, [](const auto& item) { return item.second.references == 0 && !item.second.pinned; });
}

void AssetCache::Clear() { m_entries.clear(); }

bool AssetCache::IsCached(std::string_view name, const std::type_info& type) const {
    // The kind is settled as in Load, so a query for the base Asset looks under the same key that
    // loading used.
    return m_entries.contains(std::pair{name, KindFor(name, std::type_index(type))});
}

Asset* AssetCache::LoadPinned(std::string_view name, const std::type_info& type, LoadReport& report) {
    Entry* entry = Load(name, std::type_index(type), report);
    if (!entry) return nullptr;
    entry->pinned = true;
    return entry->asset.get();
}

Asset* AssetCache::LoadPinnedCurrent(std::string_view name, const std::type_info& type, LoadReport& report) {
    Entry* entry = Load(name, std::type_index(type), report, true);
    if (!entry) return nullptr;
    entry->pinned = true;
    return entry->asset.get();
}

Asset* AssetCache::ResolveAsset(std::string_view path, const std::type_info& type, std::string& error) {
    LoadReport report;
    report.SetLogging(false);
    Asset* asset = LoadPinned(path, type, report);
    if (!asset) {
        error = report.ToString();
        if (!error.empty() && error.back() == '\n') error.pop_back();
    }
    return asset;
}

const nlohmann::json* AssetCache::ResolveTemplate(std::string_view path, std::string& error) {
    Asset* asset = ResolveAsset(path, typeid(Template), error);
    // The document belongs to the pinned asset, so the pointer lasts no longer than that asset
    // does in the cache.
    return asset ? &static_cast<Template*>(asset)->Document() : nullptr;
}

}  // namespace eng
