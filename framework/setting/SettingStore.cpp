/*
 * Holds the settings in a map that answers reads directly, while the backend is touched only to
 * load once at construction and to write in Save. Each write or removal changes the map and
 * records the key in `m_dirty`; Save then looks those keys up again to build the batch for the
 * backend. The typed getters go through Find, which separates an absent key (silent default) from
 * a value of another type (default plus one warning). A failed save leaves the map and the pending
 * keys alone, so a later Save retries with the values current by then.
 */
#include "framework/setting/SettingStore.h"

#include <type_traits>

#include "framework/log/Log.h"
#include "framework/setting/MemorySettingBackend.h"
#include "framework/setting/SqliteSettingBackend.h"

namespace fw {

// `m_values` is loaded through `m_backend`, not the parameter, which has been moved from by then.
// This relies on `m_backend` being declared first in the class.
SettingStore::SettingStore(std::unique_ptr<ISettingBackend> backend)
    : m_backend(backend ? std::move(backend) : std::make_unique<MemorySettingBackend>()), m_values(m_backend->LoadAll()) {}

std::unique_ptr<SettingStore> SettingStore::OpenFile(const std::filesystem::path& dataDir) {
    return std::make_unique<SettingStore>(std::make_unique<SqliteSettingBackend>(dataDir / "settings.db"));
}

std::unique_ptr<SettingStore> SettingStore::InMemory() {
    return std::make_unique<SettingStore>(std::make_unique<MemorySettingBackend>());
}

bool SettingStore::RemoveSetting(std::string_view key) {
    auto it = m_values.find(key);
    if (it == m_values.end()) return false;
    // The key is copied before the erase, since `it->first` dies with the entry. The mark is what
    // makes the next Save delete the saved value.
    m_dirty.insert(it->first);
    m_values.erase(it);
    return true;
}

void SettingStore::RemoveAllSettings() {
    // Keys removed earlier and still pending stay in the set, so the next Save deletes those as
    // well.
    for (const auto& [key, value] : m_values) m_dirty.insert(key);
    m_values.clear();
}

std::vector<std::string> SettingStore::GetAllSettingNames() const {
    std::vector<std::string> names;
    names.reserve(m_values.size());
    for (const auto& [key, value] : m_values) names.push_back(key);
    return names;
}

namespace {
// The names must match SettingTypeName, because the wrong-type warning prints one of each side by
// side.
template <class T>
constexpr std::string_view kTypeName = std::is_same_v<T, bool>      ? "bool"
                                       : std::is_same_v<T, int32_t> ? "int"
                                       : std::is_same_v<T, float>   ? "float"
                                                                    : "string";
}  // namespace

// Null means absent or of another type. The pointer leads into `m_values`, so it holds only until
// that entry is removed or overwritten; the getters copy from it at once.
template <class T>
const T* SettingStore::Find(std::string_view key) const {
    auto it = m_values.find(key);
    if (it == m_values.end()) return nullptr;
    const T* value = std::get_if<T>(&it->second);
    if (!value) WarnWrongType(key, kTypeName<T>, SettingTypeName(it->second));
    return value;
}

void SettingStore::WarnWrongType(std::string_view key, std::string_view wanted, std::string_view stored) const {
    // Reading a string "volume" as int and as float gives "volume/int" and "volume/float", so each
    // wrong type warns once; a repeated read finds its entry and stays silent.
    std::string once = std::string(key) + "/" + std::string(wanted);
    if (!m_warned.insert(std::move(once)).second) return;
    Log::Warning("Setting '{0}' is stored as {1}, not {2}; the default is used.", key, stored, wanted);
}

Language SettingStore::GetLanguage(std::string_view key, Language defaultValue) const {
    const std::string* name = Find<std::string>(key);
    // A value of another type was already warned about in Find; the warning below is for a string
    // that ParseLanguage does not accept.
    if (!name) return defaultValue;
    if (const std::optional<Language> language = ParseLanguage(*name)) return *language;
    WarnWrongType(key, "a language", "'" + *name + "'");
    return defaultValue;
}

bool SettingStore::GetBool(std::string_view key, bool defaultValue) const {
    const bool* v = Find<bool>(key);
    return v ? *v : defaultValue;
}

int32_t SettingStore::GetInt(std::string_view key, int32_t defaultValue) const {
    const int32_t* v = Find<int32_t>(key);
    return v ? *v : defaultValue;
}

float SettingStore::GetFloat(std::string_view key, float defaultValue) const {
    const float* v = Find<float>(key);
    return v ? *v : defaultValue;
}

std::string SettingStore::GetString(std::string_view key, std::string defaultValue) const {
    const std::string* v = Find<std::string>(key);
    return v ? *v : std::move(defaultValue);
}

void SettingStore::Set(std::string key, SettingValue value) {
    // Must come before the next line, which moves `key` away. Writing an equal value still counts
    // as a change.
    m_dirty.insert(key);
    m_values.insert_or_assign(std::move(key), std::move(value));
}

bool SettingStore::Save() {
    if (m_dirty.empty()) return true;
    std::vector<ISettingBackend::Change> changes;
    changes.reserve(m_dirty.size());
    // Only the final state of a key is sent. Setting "a" to 1 and then 2 and removing "b" yields
    // two changes: "a" with value 2, and "b" with no value, which means delete.
    for (const std::string& key : m_dirty) {
        auto it = m_values.find(key);
        changes.push_back({key, it == m_values.end() ? std::nullopt : std::optional<SettingValue>(it->second)});
    }
    if (!m_backend->CanSave()) return false;  // the backend warned once when it opened
    std::string error;
    if (!m_backend->Apply(changes, error)) {
        if (!m_saveFailing)
            Log::Warning("Settings could not be saved to '{0}': {1}. The last saved settings stay as they were; the "
                         "game goes on and saves again at the next chance.",
                         m_backend->Describe(), error);
        else
            Log::Debug("Settings still cannot be saved to '{0}': {1}", m_backend->Describe(), error);
        // Set after the choice of log level above, so the first refusal in a row warns and the
        // following ones log at debug level.
        m_saveFailing = true;
        return false;
    }
    if (m_saveFailing) Log::Info("Settings are saved to '{0}' again.", m_backend->Describe());
    m_saveFailing = false;
    // Cleared only once Apply has succeeded; clearing earlier would drop the changes a failed save
    // has to retry.
    m_dirty.clear();
    return true;
}

}  // namespace fw
