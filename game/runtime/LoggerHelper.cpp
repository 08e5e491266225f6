/*
 * Hands log entries from other threads to the main thread and triggers the periodic report check.
 * Writers append to a locked back list; the frame update swaps it with the front list and passes
 * each entry to Logger, which prints or reports it.
 */
#include "game/runtime/LoggerHelper.h"

#include "game/runtime/Logger.h"

namespace Korvane {

namespace {
struct Queue {
    std::mutex lock;
    std::vector<log_info> backList;
    std::vector<log_info> frontList;
    Queue() {
        backList.reserve(LoggerHelper::InitialCapacity);
        frontList.reserve(LoggerHelper::InitialCapacity);
    }
};
Queue& TheQueue() {
    // Built on first use, which C++ makes thread-safe, so a worker may queue before the component
    // exists.
    static Queue queue;
    return queue;
}
}  // namespace

void LoggerHelper::Init() {
    // There is no editor build, so the report check always runs.
    ScheduleRepeating("CheckReport", [this] { CheckReport(); }, 1.f, 1.f);
}

void LoggerHelper::LogToMainThread(LOG_TYPE type, std::string msg) {
    Queue& q = TheQueue();
    std::lock_guard guard(q.lock);
    q.backList.push_back({type, std::move(msg)});
}

void LoggerHelper::CheckReport() { Logger::CheckReportError(); }

void LoggerHelper::Drain() {
    Queue& q = TheQueue();
    {
        std::lock_guard guard(q.lock);
        if (q.backList.empty()) return;
        // The front list was cleared by the previous drain, so writers get back an empty list that
        // keeps its capacity.
        q.backList.swap(q.frontList);
    }
    for (const log_info& entry : q.frontList) {
        if (entry.type == LOG_TYPE::LOG_ERR) {
            Logger::LogError(entry.msg);
        } else {
            Logger::Log(entry.msg);
        }
    }
    q.frontList.clear();
}

void LoggerHelper::Update() { Drain(); }

void LoggerHelper::Dispose() {
    Queue& q = TheQueue();
    {
        std::lock_guard guard(q.lock);
        q.backList.clear();
    }
    // The front list belongs to the main thread, so it is cleared without the lock.
    q.frontList.clear();
}

}  // namespace Korvane
