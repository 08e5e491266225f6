/*
 * Keeps the current language's strings and fills them from XML, either at once through ParseData
 * or through reads queued by ReadData. The framework update completes queued reads, parses their
 * text with the same ParseData and announces the outcome as an event. The language is compared
 * when the text is parsed, not when the read is requested, so a SetLanguage in between decides
 * which dictionary is taken. Changing the language leaves the loaded strings in place; clear them
 * before reading the same keys again.
 */
#include "framework/localization/LocalizationComponent.h"

#include "engine/core/ComponentRegistry.h"

#include <pugixml.hpp>

#include "engine/core/World.h"
#include "framework/base/Registry.h"
#include "framework/event/EventComponent.h"
#include "framework/event/LoadDictionaryFailureEventArgs.h"
#include "framework/event/LoadDictionarySuccessEventArgs.h"
#include "framework/localization/SystemLanguage.h"

namespace fw {

LocalizationComponent::LocalizationComponent() : m_language(SystemLanguage::FromEnvironment()) {}

// Reads the environment afresh and leaves the current language as it is.
Language LocalizationComponent::GetSystemLanguage() const { return SystemLanguage::FromEnvironment(); }

void LocalizationComponent::ReadData(std::string assetName, int priority, UserData userData) {
    m_reads.Enqueue(std::move(assetName), priority, std::move(userData), eng::Time::UnscaledTime());
}

bool LocalizationComponent::ParseData(std::string_view xml) {
    std::string error;
    if (ParseData(xml, error)) return true;
    Log::Error("{0}", error);
    return false;
}

// Entries are added as they are met, so a failure part way through leaves the earlier ones in the
// dictionary.
bool LocalizationComponent::ParseData(std::string_view xml, std::string& error, std::string_view sourceName) {
    pugi::xml_document doc;
    const pugi::xml_parse_result parsed = doc.load_buffer(xml.data(), xml.size());
    if (!parsed) {
        error = Log::Format("Dictionary '{0}': XML error at offset {1}: {2}", sourceName, parsed.offset,
                            parsed.description());
        return false;
    }
    const pugi::xml_node root = doc.child("Dictionaries");
    if (!root) {
        error = Log::Format("Dictionary '{0}': the root element must be <Dictionaries>", sourceName);
        return false;
    }
    const std::string_view current = LanguageName(m_language);
    for (pugi::xml_node dictionary : root.children("Dictionary")) {
        const std::string_view language = dictionary.attribute("Language").as_string();
        // Tested before the comparison below, so a misspelt language gets a warning instead of
        // being passed over like any other language.
        if (!ParseLanguage(language)) {
            Log::Warning("Dictionary '{0}': unknown language '{1}' is skipped.", sourceName, language);
            continue;
        }
        if (language != current) continue;
        for (pugi::xml_node entry : dictionary.children("String")) {
            const pugi::xml_attribute key = entry.attribute("Key");
            // An empty Key counts as missing. A missing Value is accepted and gives an empty text.
            if (!key || !*key.as_string()) {
                error = Log::Format("Dictionary '{0}' (offset {1}): a String has no Key", sourceName, entry.offset_debug());
                return false;
            }
            // The first text of a key wins; a repeat stops the read, whether the key came from
            // this text or from an earlier one.
            if (!AddRawString(key.as_string(), entry.attribute("Value").as_string())) {
                error = Log::Format("Dictionary '{0}' (offset {1}): key '{2}' is already present", sourceName,
                                    entry.offset_debug(), key.as_string());
                return false;
            }
        }
    }
    return true;
}

// A call without arguments picks this overload over the template, so placeholders such as "{0}"
// come back unfilled.
std::string LocalizationComponent::GetString(std::string_view key) const {
    auto it = m_strings.find(key);
    return it == m_strings.end() ? MissingKey(key) : it->second;
}

// A missing key and a stored empty text look the same here; HasRawString tells them apart.
std::string LocalizationComponent::GetRawString(std::string_view key) const {
    auto it = m_strings.find(key);
    return it == m_strings.end() ? std::string() : it->second;
}

bool LocalizationComponent::AddRawString(std::string key, std::string value) {
    return m_strings.emplace(std::move(key), std::move(value)).second;
}

bool LocalizationComponent::RemoveRawString(std::string_view key) {
    auto it = m_strings.find(key);
    if (it == m_strings.end()) return false;
    m_strings.erase(it);
    return true;
}

void LocalizationComponent::OnFrameworkUpdate(float /*elapseSeconds*/, float /*realElapseSeconds*/) {
    m_reads.Complete(TextSource(), eng::Time::UnscaledTime(), [this](TextLoadQueue::Result& r) {
        std::string error = r.errorMessage;
        // Parsing runs only if the read succeeded; otherwise the error from the read is kept and
        // reported below. On success the strings are in place before the event is fired.
        const bool ok = r.success && ParseData(r.text, error, r.assetName);
        EventComponent* events = Registry::Get<EventComponent>();
        if (ok) {
            if (events)
                events->Fire(this, LoadDictionarySuccessEventArgs::Create(r.assetName, r.durationSeconds, r.userData));
            return;
        }
        const std::string message = "Load dictionary failure, asset name '" + r.assetName + "': " + error;
        Log::Warning("{0}", message);
        if (events) events->Fire(this, LoadDictionaryFailureEventArgs::Create(r.assetName, message, r.userData));
    });
}

void RegisterLocalizationComponents(eng::ComponentRegistry& registry) {
    registry.Register<LocalizationComponent>("LocalizationComponent");
}

}  // namespace fw
