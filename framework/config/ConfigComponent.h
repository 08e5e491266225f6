#pragma once
// The config manager: named values read from a text asset ("DefaultConfig").
//
// Format, the same tab-separated text as the data tables: lines end with CR, LF or CR LF;
// empty lines and lines starting with "#" are skipped; fields are split at tabs and have
// double quotes trimmed from both ends; field 0 is ignored, field 1 is the key, field 2 a
// remark, field 3 the value (further fields are ignored). A line with fewer fields, an empty
// key or a key already defined stops the read with an error naming the asset and the line.
//
// Values are kept as text and converted when read: numbers locale-independently, bools as
// "True"/"False" in any case. A missing key, or a value that does not convert, logs a warning
// and yields the default.

#include <map>
#include <string>
#include <string_view>

#include "framework/base/FrameworkComponent.h"
#include "framework/base/TextLoadQueue.h"

namespace eng {
class ComponentRegistry;
}

namespace fw {

class ConfigComponent final : public FrameworkComponent {
public:
    /// Reads `assetName` in a later framework update; a LoadConfigSuccessEventArgs or
    /// LoadConfigFailureEventArgs carrying `userData` is queued on the event pool.
    void ReadData(std::string assetName, int priority = 0, UserData userData = {});
    /// Reads configs from `text` now; false (with `error`) at the first bad line. Configs of
    /// lines before it stay. `sourceName` names the text in messages.
    [[nodiscard]] bool ParseData(std::string_view text, std::string& error, std::string_view sourceName = "<text>");

    bool HasConfig(std::string_view key) const { return m_values.find(key) != m_values.end(); }
    /// Adds a config; false if the key exists.
    [[nodiscard]] bool AddConfig(std::string key, std::string value);
    bool RemoveConfig(std::string_view key);
    void RemoveAllConfigs() { m_values.clear(); }
    int Count() const { return static_cast<int>(m_values.size()); }

    bool GetBool(std::string_view key, bool defaultValue = false) const;
    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.f) const;
    std::string GetString(std::string_view key, std::string defaultValue = {}) const;

    int UpdateOrder() const override { return FrameworkUpdateOrder::Loads; }
    void OnFrameworkUpdate(float elapseSeconds, float realElapseSeconds) override;

private:
    const std::string* Find(std::string_view key) const;

    std::map<std::string, std::string, std::less<>> m_values;
    TextLoadQueue m_reads;
};

/// Registers this library's components for scenes ("ConfigComponent").
void RegisterConfigComponents(eng::ComponentRegistry& registry);

}  // namespace fw
