/*
 * Stores what it is given in memory: Init overwrites the previous values, while TrackEvent
 * appends, so events keep their call order.
 */
#include "packages/sdk/RecordingAnalytics.h"

namespace pkg {

void RecordingAnalytics::Init(std::string devKey, std::string appId, IConversionReceiver* receiver) {
    m_devKey = std::move(devKey);
    m_appId = std::move(appId);
    m_receiver = receiver;
}

void RecordingAnalytics::TrackEvent(std::string name, std::map<std::string, std::string> values) {
    m_events.push_back({std::move(name), std::move(values)});
}

}  // namespace pkg
