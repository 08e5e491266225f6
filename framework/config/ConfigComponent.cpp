/*
 * Reads tab-separated configs into a map of text values and converts them on lookup. ReadData only
 * queues a request; the framework update later reads the asset, passes its text to ParseData and
 * fires a success or failure event. ParseData can also be called directly, and it adds to the same
 * map without clearing it first.
 */
#include "framework/config/ConfigComponent.h"

#include "engine/core/ComponentRegistry.h"

#include <vector>

#include "engine/core/World.h"
#include "framework/base/Registry.h"
#include "framework/base/TextLines.h"
#include "framework/base/TextParse.h"
#include "framework/event/EventComponent.h"
#include "framework/event/LoadConfigFailureEventArgs.h"
#include "framework/event/LoadConfigSuccessEventArgs.h"
#include "framework/log/Log.h"

namespace fw {

void ConfigComponent::ReadData(std::string assetName, int priority, UserData userData) {
    // Stamped with the same unscaled clock that OnFrameworkUpdate passes to Complete, which makes
    // the reported duration meaningful.
    m_reads.Enqueue(std::move(assetName), priority, std::move(userData), eng::Time::UnscaledTime());
}

// Since existing keys are refused, reading the same asset again fails at its first config unless
// the old ones were removed.
bool ConfigComponent::ParseData(std::string_view text, std::string& error, std::string_view sourceName) {
    constexpr int kKey = 1, kValue = 3;
    TextLines lines(text);
    std::string_view line;
    std::vector<std::string_view> fields;
    while (lines.Next(line)) {
        if (line.empty() || line.front() == '#') continue;
        // The fields point into `text`, so they stay valid for the messages below; only the key
        // and value are copied into the map.
        TextParse::Split(line, '\t', "\"", fields);
        auto fail = [&](std::string reason) {
            error = Log::Format("Config '{0}' line {1}: {2}", sourceName, lines.LineNumber(), reason);
            return false;
        };
        // Three tabs make four fields: "\tSpeed\tremark\t5" splits into "", "Speed", "remark" and
        // "5". An empty value is accepted as long as its tab is there.
        if (fields.size() <= kValue)
            return fail(Log::Format("expected 4 tab-separated fields (-, key, remark, value), found {0}", fields.size()));
        if (fields[kKey].empty()) return fail("the key is empty");
        if (!AddConfig(std::string(fields[kKey]), std::string(fields[kValue])))
            return fail(Log::Format("config '{0}' is already defined", fields[kKey]));
    }
    return true;
}

// emplace leaves an existing entry as it was, so the first definition of a key wins.
bool ConfigComponent::AddConfig(std::string key, std::string value) {
    return m_values.emplace(std::move(key), std::move(value)).second;
}

bool ConfigComponent::RemoveConfig(std::string_view key) {
    auto it = m_values.find(key);
    if (it == m_values.end()) return false;
    m_values.erase(it);
    return true;
}

// The pointer stays valid while other configs are added or removed, since map nodes do not move,
// but not once this key is removed.
const std::string* ConfigComponent::Find(std::string_view key) const {
    auto it = m_values.find(key);
    if (it == m_values.end()) {
        Log::Warning("Config '{0}' does not exist.", key);
        return nullptr;
    }
    return &it->second;
}

bool ConfigComponent::GetBool(std::string_view key, bool defaultValue) const {
    const std::string* text = Find(key);
    // Starting from the default covers the missing key: Find has already warned, the conversion is
    // skipped and the default is returned.
    bool value = defaultValue;
    if (text && !TextParse::Bool(*text, value)) {
        Log::Warning("Config '{0}' value '{1}' is not a bool.", key, *text);
        return defaultValue;
    }
    return value;
}

int ConfigComponent::GetInt(std::string_view key, int defaultValue) const {
    const std::string* text = Find(key);
    int32_t value = defaultValue;
    // The whole text must be an integer, so "1.5" warns and gives the default rather than 1.
    if (text && !TextParse::Int(*text, value)) {
        Log::Warning("Config '{0}' value '{1}' is not an int.", key, *text);
        return defaultValue;
    }
    return value;
}

float ConfigComponent::GetFloat(std::string_view key, float defaultValue) const {
    const std::string* text = Find(key);
    float value = defaultValue;
    if (text && !TextParse::Float(*text, value)) {
        Log::Warning("Config '{0}' value '{1}' is not a float.", key, *text);
        return defaultValue;
    }
    return value;
}

std::string ConfigComponent::GetString(std::string_view key, std::string defaultValue) const {
    const std::string* text = Find(key);
    // A config that exists with an empty value returns the empty text, not the default.
    return text ? *text : std::move(defaultValue);
}

void ConfigComponent::OnFrameworkUpdate(float /*elapseSeconds*/, float /*realElapseSeconds*/) {
    m_reads.Complete(TextSource(), eng::Time::UnscaledTime(), [this](TextLoadQueue::Result& r) {
        std::string error = r.errorMessage;
        // A failed read skips parsing and keeps the read error; a failed parse replaces it with
        // the line's error. Configs from lines before the bad one remain in the map even though
        // the failure event is fired.
        const bool ok = r.success && ParseData(r.text, error, r.assetName);
        // Without an event component the configs are still loaded and a failure is still logged;
        // only the events are dropped.
        EventComponent* events = Registry::Get<EventComponent>();
        if (ok) {
            if (events) events->Fire(this, LoadConfigSuccessEventArgs::Create(r.assetName, r.durationSeconds, r.userData));
            return;
        }
        const std::string message = "Load config failure, asset name '" + r.assetName + "': " + error;
        Log::Warning("{0}", message);
        if (events) events->Fire(this, LoadConfigFailureEventArgs::Create(r.assetName, message, r.userData));
    });
}

void RegisterConfigComponents(eng::ComponentRegistry& registry) {
    registry.Register<ConfigComponent>("ConfigComponent");
}

}  // namespace fw
