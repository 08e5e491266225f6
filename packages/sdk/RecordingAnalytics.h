/*
 * Stands in for the analytics SDK by holding its inputs in memory for later inspection. Calls
 * change plain members and the accessors read them back; only events accumulate, while other calls
 * keep just their latest value.
 */
#pragma once
#include <map>
#include <string>
#include <vector>

#include "packages/sdk/IAttributionSdk.h"

namespace pkg {

/// Test double: keeps every call.
class RecordingAnalytics final : public IAttributionSdk {
public:
    struct Event {
        std::string name;
        std::map<std::string, std::string> values;
        // Compares name and all parameters, so a whole event can be checked against an expected
        // one.
        bool operator==(const Event&) const = default;
    };

    void SetDebug(bool debug) override { m_debug = debug; }
    void Init(std::string devKey, std::string appId, IConversionReceiver* receiver) override;
    void Start() override { m_started = true; }
    void TrackEvent(std::string name, std::map<std::string, std::string> values) override;

    // A reference to the live list: later TrackEvent calls show up in it and may invalidate
    // iterators.
    const std::vector<Event>& Events() const { return m_events; }
    bool Debug() const { return m_debug; }
    bool IsStarted() const { return m_started; }
    const std::string& DevKey() const { return m_devKey; }
    const std::string& AppId() const { return m_appId; }
    IConversionReceiver* Receiver() const { return m_receiver; }

private:
    std::vector<Event> m_events;
    std::string m_devKey;
    std::string m_appId;
    // Not owned, and not called by this class.
    IConversionReceiver* m_receiver = nullptr;
    bool m_debug = false;
    bool m_started = false;
};

}  // namespace pkg
