#pragma once
#include <string>

namespace pkg {

/// How a shown rewarded video ended.
enum class ShowResult { Failed, Skipped, Finished };

/// Receives rewarded-video events, always on the main thread.
class IAdsListener {
public:
    virtual ~IAdsListener() = default;
    /// The placement can be shown.
    virtual void OnReady(std::string placement) = 0;
    virtual void OnError(std::string message) = 0;
    /// The video began playing.
    virtual void OnStart(std::string placement) = 0;
    virtual void OnFinish(std::string placement, ShowResult result) = 0;
};

}  // namespace pkg
