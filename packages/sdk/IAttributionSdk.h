#pragma once
#include <map>
#include <string>

#include "packages/sdk/IConversionReceiver.h"

namespace pkg {

/// Attribution and analytics events.
class IAttributionSdk {
public:
    virtual ~IAttributionSdk() = default;
    /// Debug output of the SDK itself.
    virtual void SetDebug(bool debug) = 0;
    /// `receiver` (not owned, may be null) gets the conversion callbacks.
    virtual void Init(std::string devKey, std::string appId, IConversionReceiver* receiver) = 0;
    virtual void Start() = 0;
    /// Sends one named event with string parameters.
    virtual void TrackEvent(std::string name, std::map<std::string, std::string> values) = 0;
};

}  // namespace pkg
