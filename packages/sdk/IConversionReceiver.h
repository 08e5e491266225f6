#pragma once
#include <string>

namespace pkg {

/// Attribution callbacks (conversion data and app-open attribution), on the main thread. The
/// texts are the SDK's raw JSON payloads or error messages.
class IConversionReceiver {
public:
    virtual ~IConversionReceiver() = default;
    virtual void OnConversionDataReceived(std::string data) = 0;
    virtual void OnConversionDataFailed(std::string error) = 0;
    virtual void OnAppOpenAttribution(std::string data) = 0;
    virtual void OnAppOpenAttributionFailed(std::string error) = 0;
};

}  // namespace pkg
