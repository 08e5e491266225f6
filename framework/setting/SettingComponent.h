#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "framework/base/FrameworkComponent.h"
#include "framework/setting/SettingStore.h"

namespace eng {
class ComponentRegistry;
}

namespace fw {

/// The settings manager the game reaches through GameEntry: a SettingStore made reachable as
/// a framework component. The application opens the store before the first frame
/// (`Open(dataDir)` for `<dataDir>/settings.db`, `UseMemory()` headless); until then it keeps
/// settings in memory. Nothing is saved implicitly: the game calls `Save`.
class SettingComponent final : public FrameworkComponent {
public:
    SettingComponent();

    /// Replaces the store with the SQLite one at `<dataDir>/settings.db`.
    void Open(const std::filesystem::path& dataDir) { m_store = SettingStore::OpenFile(dataDir); }
    void UseMemory() { m_store = SettingStore::InMemory(); }
    void SetStore(std::unique_ptr<SettingStore> store);
    SettingStore& Store() const { return *m_store; }

    bool HasSetting(std::string_view key) const { return m_store->HasSetting(key); }
    bool RemoveSetting(std::string_view key) { return m_store->RemoveSetting(key); }
    void RemoveAllSettings() { m_store->RemoveAllSettings(); }
    int Count() const { return m_store->Count(); }

    bool GetBool(std::string_view key, bool defaultValue = false) const { return m_store->GetBool(key, defaultValue); }
    int GetInt(std::string_view key, int defaultValue = 0) const { return m_store->GetInt(key, defaultValue); }
    float GetFloat(std::string_view key, float defaultValue = 0.f) const { return m_store->GetFloat(key, defaultValue); }
    std::string GetString(std::string_view key, std::string defaultValue = {}) const {
        return m_store->GetString(key, std::move(defaultValue));
    }
    /// A language stored by name; an unknown name reads the default with a warning.
    Language GetLanguage(std::string_view key, Language defaultValue) const { return m_store->GetLanguage(key, defaultValue); }
    void SetBool(std::string key, bool value) { m_store->SetBool(std::move(key), value); }
    void SetInt(std::string key, int value) { m_store->SetInt(std::move(key), value); }
    void SetFloat(std::string key, float value) { m_store->SetFloat(std::move(key), value); }
    void SetString(std::string key, std::string value) { m_store->SetString(std::move(key), std::move(value)); }

    /// Writes every change since the last save in one transaction; false when it failed.
    bool Save() { return m_store->Save(); }

private:
    std::unique_ptr<SettingStore> m_store;
};

/// Registers this library's components for scenes ("SettingComponent").
void RegisterSettingComponents(eng::ComponentRegistry& registry);

}  // namespace fw
