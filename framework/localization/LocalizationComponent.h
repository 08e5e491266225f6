#pragma once
// The localization manager: the current language and its dictionary of strings.
//
// Dictionary text is XML:
//   <Dictionaries>
//     <Dictionary Language="English"> <String Key="Game.Name" Value="Korvane"/> ... </Dictionary>
//     <Dictionary Language="Korean"> ... </Dictionary>
//   </Dictionaries>
// Only the dictionary whose Language is the current language is taken; the others are
// skipped. Keys already present are an error (the read stops there). The current language
// starts as the system language.
//
// `GetString(key)` of a key not in the dictionary yields "<NoKey>" + key, so a missing text
// shows on screen instead of silently vanishing.

#include <map>
#include <string>
#include <string_view>

#include "framework/base/FrameworkComponent.h"
#include "framework/base/Language.h"
#include "framework/base/TextLoadQueue.h"
#include "framework/log/Log.h"

namespace eng {
class ComponentRegistry;
}

namespace fw {

class LocalizationComponent final : public FrameworkComponent {
public:
    LocalizationComponent();

    Language GetLanguage() const { return m_language; }
    void SetLanguage(Language language) { m_language = language; }
    /// The system's language (see SystemLanguage::FromEnvironment).
    Language GetSystemLanguage() const;

    /// Reads a dictionary asset in a later framework update; a LoadDictionarySuccessEventArgs
    /// or LoadDictionaryFailureEventArgs carrying `userData` is queued on the event pool.
    void ReadData(std::string assetName, int priority = 0, UserData userData = {});
    /// Reads dictionary XML now; false (with an error logged) when it is not a valid dictionary.
    [[nodiscard]] bool ParseData(std::string_view xml);
    /// As above, with the reason in `error` and `sourceName` naming the text in it.
    [[nodiscard]] bool ParseData(std::string_view xml, std::string& error, std::string_view sourceName = "<text>");

    /// The text for `key`, or "<NoKey>key" when there is none.
    std::string GetString(std::string_view key) const;
    /// The text for `key` with its "{0}" placeholders filled by `args`.
    template <class... A>
    std::string GetString(std::string_view key, const A&... args) const {
        auto it = m_strings.find(key);
        if (it == m_strings.end()) return MissingKey(key);
        return Log::Format(it->second, args...);
    }
    bool HasRawString(std::string_view key) const { return m_strings.find(key) != m_strings.end(); }
    /// The unformatted text; empty when missing.
    std::string GetRawString(std::string_view key) const;
    /// False when the key is already present.
    [[nodiscard]] bool AddRawString(std::string key, std::string value);
    bool RemoveRawString(std::string_view key);
    void RemoveAllRawStrings() { m_strings.clear(); }
    int DictionaryCount() const { return static_cast<int>(m_strings.size()); }

    int UpdateOrder() const override { return FrameworkUpdateOrder::Loads; }
    void OnFrameworkUpdate(float elapseSeconds, float realElapseSeconds) override;

private:
    static std::string MissingKey(std::string_view key) { return "<NoKey>" + std::string(key); }

    Language m_language;
    std::map<std::string, std::string, std::less<>> m_strings;
    TextLoadQueue m_reads;
};

/// Registers this library's components for scenes ("LocalizationComponent").
void RegisterLocalizationComponents(eng::ComponentRegistry& registry);

}  // namespace fw
