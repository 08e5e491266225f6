/*
 * Reduces three forms of event to a name and a text, then hands them to the wrapper. The wrapper
 * is looked up on every send, so no pointer to it outlives its scene object.
 */
#include "game/services/TraceEvent.h"

#include <string>

#include "framework/log/Log.h"
#include "game/services/JsonExtension.h"
#include "game/services/SDKWrapper.h"

namespace Korvane {

namespace {

void Send(std::string_view name, std::string_view content) {
    SDKWrapper* wrapper = SDKWrapper::Instance();
    if (!wrapper) {
        fw::Log::Warning("Analytics event '{0}' is dropped: there is no SDKWrapper.", name);
        return;
    }
    wrapper->TrackEvent(name, content);
}

}  // namespace

void TraceEvent::Trace(std::string_view name) { Send(name, ""); }

void TraceEvent::Trace(std::string_view name, std::optional<std::string_view> content) {
    if (!content) return Trace(name);
    // Present but empty content still produces an object, {"content":""}, whereas absent content
    // sends an empty text.
    std::string text = "{\"content\":\"";
    text += *content;
    text += "\"}";
    Send(name, text);
}

void TraceEvent::Trace(std::string_view name, const JsonTable* table) {
    if (!table) return Trace(name);
    Send(name, JsonExtension::ToJson(*table));
}

}  // namespace Korvane
