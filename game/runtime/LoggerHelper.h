#pragma once
#include <mutex>
#include <string>
#include <vector>

#include "game/runtime/LogInfo.h"
#include "game/runtime/MonoSingleton.h"

namespace Korvane {

/// Drives the error-report upload (a report check every second, in scaled time) and carries
/// log entries from other threads to the main thread.
///
/// The queue is the one process-wide piece of the logger: a worker thread cannot know which run
/// is current, so it appends here at any time, even before the component exists or while it is
/// being replaced; the main thread drains it into the current run's report queue, and
/// disposing the component empties it, so nothing passes from one run to the next. Workers touch
/// only this queue, never a world or its objects. Writers append to the back list under
/// the lock; each frame the main thread swaps the lists under the lock and walks the front
/// list outside it: error entries become report lines, information entries are printed.
class LoggerHelper : public MonoSingleton<LoggerHelper> {
public:
    /// Back-list capacity reserved up front.
    static constexpr std::size_t InitialCapacity = 100;

    /// Any thread: queues an entry for the next frame.
    static void LogToMainThread(LOG_TYPE type, std::string msg);
    /// Calls `Logger::CheckReportError`.
    void CheckReport();
    /// Drains the queue now (the per-frame callback does this).
    static void Drain();

    void Dispose() override;
    void Update() override;

protected:
    void Init() override;
};

}  // namespace Korvane
