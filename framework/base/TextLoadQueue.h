#pragma once
#include <functional>
#include <string>
#include <vector>

#include "framework/base/Referenceable.h"

namespace fw {

class ITextSource;

/// Asynchronous text reads for the loaders (data tables, config, dictionaries). `Enqueue` only
/// records the request; `Complete`, called from the loader's framework update, reads the
/// requests made before it (highest priority first, first come first among equals) and reports
/// each one. A request made while completing waits for the next update, so a completion never
/// arrives inside the call that asked for it.
class TextLoadQueue {
public:
    struct Result {
        std::string assetName;
        bool success = false;
        std::string text;          ///< the asset's text on success
        std::string errorMessage;  ///< why it failed otherwise
        UserData userData;
        float durationSeconds = 0.f;  ///< real seconds between the request and its completion
    };
    using Completion = std::function<void(Result& result)>;

    void Enqueue(std::string assetName, int priority, UserData userData, float requestTime);
    /// Reads every request made before this call through `source` (null: each one fails) and
    /// passes it to `done`; `now` is the same clock as the request times.
    void Complete(const ITextSource* source, float now, const Completion& done);
    std::size_t PendingCount() const { return m_pending.size(); }
    void Clear() { m_pending.clear(); }

private:
    struct Request {
        std::string assetName;
        int priority;
        UserData userData;
        float requestTime;
    };
    std::vector<Request> m_pending;
    std::vector<Request> m_running;
};

}  // namespace fw
