#pragma once
// The player's settings: typed values by key, visible at once when written and kept on disk
// only by `Save`, which writes every change since the last save in one go. A value read with
// another type than it was written with yields the caller's default, with a warning (once per
// key and type); a key written with 0, false or "" is still present.

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "framework/base/Language.h"
#include "framework/setting/ISettingBackend.h"

namespace fw {

class SettingStore {
public:
    /// Loads what `backend` saved.
    explicit SettingStore(std::unique_ptr<ISettingBackend> backend);
    /// The SQLite store at `<dataDir>/settings.db`.
    static std::unique_ptr<SettingStore> OpenFile(const std::filesystem::path& dataDir);
    /// A store that saves to memory only.
    static std::unique_ptr<SettingStore> InMemory();

    ISettingBackend& Backend() const { return *m_backend; }

    bool HasSetting(std::string_view key) const { return m_values.find(key) != m_values.end(); }
    /// False when the key was not there.
    bool RemoveSetting(std::string_view key);
    void RemoveAllSettings();
    int Count() const { return static_cast<int>(m_values.size()); }
    std::vector<std::string> GetAllSettingNames() const;
    using Entries = std::map<std::string, SettingValue, std::less<>>;
    /// Every setting with its value as stored: the alternative held is its stored type
    /// (SettingTypeName), so nothing need be guessed by reading it as each type.
    const Entries& GetAllEntries() const { return m_values; }

    bool GetBool(std::string_view key, bool defaultValue = false) const;
    int32_t GetInt(std::string_view key, int32_t defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.f) const;
    std::string GetString(std::string_view key, std::string defaultValue = {}) const;
    /// A language stored by name (LanguageName); a value that names none reads the default,
    /// with a warning, like a value of another type.
    Language GetLanguage(std::string_view key, Language defaultValue) const;
    void SetBool(std::string key, bool value) { Set(std::move(key), SettingValue(value)); }
    void SetInt(std::string key, int32_t value) { Set(std::move(key), SettingValue(value)); }
    void SetFloat(std::string key, float value) { Set(std::move(key), SettingValue(value)); }
    void SetString(std::string key, std::string value) { Set(std::move(key), SettingValue(std::move(value))); }

    /// Writes the changes since the last save as one transaction; false when the backend
    /// refused them, in which case they stay pending for the next save and the saved state is
    /// the one before. The first refusal warns; later ones in a row (a disk that stays full)
    /// do not, and the first save that succeeds again says so at info level. A backend
    /// that cannot save this run (opened read-only: it warned once) gives false without a
    /// warning each time.
    [[nodiscard]] bool Save();
    /// False when every save is refused this run.
    bool CanSave() const { return m_backend->CanSave(); }
    /// Changes not yet saved.
    std::size_t PendingChangeCount() const { return m_dirty.size(); }

private:
    void Set(std::string key, SettingValue value);
    template <class T>
    const T* Find(std::string_view key) const;
    void WarnWrongType(std::string_view key, std::string_view wanted, std::string_view stored) const;

    std::unique_ptr<ISettingBackend> m_backend;
    std::map<std::string, SettingValue, std::less<>> m_values;
    std::set<std::string, std::less<>> m_dirty;  // keys written or removed since the last save
    mutable std::set<std::string, std::less<>> m_warned;  // "key/type" read wrongly, warned once
    bool m_saveFailing = false;  // the last save was refused (and warned about)
};

}  // namespace fw
