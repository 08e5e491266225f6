#pragma once
// The runtime library's logger and error reporter.
//
// How this works: `Log` prints an information line through the framework log. `LogError`
// writes the message as an error line of the framework log (so it reaches the log file and
// the run report's errors) and also builds a report line (client, user, device, scene and
// build labels, then the message) and appends it to the pending list. `LoggerHelper` calls
// `CheckReportError` once a second; every fifth check, when no batch is in flight, the
// pending lines are joined (each followed by " | \n") into one batch and posted to the report
// address through the HTTP client. So at most one batch is in flight and one is taken at most
// every 5 s.
//
// The pending list, the batch in flight and the upload settings belong to the current run: they
// are a context of the current eng::World, so two runs in one process share none of them and a
// new world starts with an empty list. Without a world the error line is still written; there is
// no run to report it to, so no report line is kept.
//
// Uploading is off until both a report address and a client are set; the game configures
// them from the setting `ReportUrlSettingKey` (empty by default: nothing is ever sent). While
// off, or while a batch is in flight, lines wait; the list keeps at most `MaxPendingLines`
// (the oldest go first). A batch whose upload fails is put back in front of the list. The
// client completes uploads through the world's main-thread queue, so worker threads never
// touch the run's state.
//
// Main thread only, except `LogToMainThread` / `LogErrorToMainThread`, which any thread may
// call (they queue on `LoggerHelper`).

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/log/Log.h"

namespace eng {
class MainThreadQueue;
}
namespace fw {
class SettingComponent;
}
namespace pkg {
class IHttpClient;
}

namespace Korvane {

class Logger {
public:
    Logger() = delete;

    /// The setting that holds the error-report address (a string; empty = off).
    static constexpr const char* ReportUrlSettingKey = "Setting.ReportErrorUrl";
    /// Pending report lines kept at most; older ones are dropped.
    static constexpr std::size_t MaxPendingLines = 256;

    // Labels shown in every report line; set once at start.
    inline static std::string clientVerstion;
    inline static std::string loginUid;
    inline static std::string localIP;
    inline static std::string platName;
    inline static std::string sceneName = "Launch";
    inline static std::string DEBUG_BUILD_VER = "korvane-dev";
    inline static std::string platChannel = "outnet";

    /// The error-report endpoint (`REPORT_ERROR_URL`) of the current run; empty turns uploading off.
    static const std::string& GetReportErrorUrl();
    static void SetReportErrorUrl(std::string url);
    /// The client batches of the current run go through (`m_webClient`); null turns uploading off.
    static void SetWebClient(std::shared_ptr<pkg::IHttpClient> client);
    static pkg::IHttpClient* GetWebClient();
    /// Reads `ReportUrlSettingKey`; when it is set, uploads go to that address only, through a
    /// libcurl client whose allow-list holds just it (completions arrive through `mainThread`,
    /// which must outlive the client). With the setting empty uploading stays off. True when on.
    [[nodiscard]] static bool ConfigureUpload(const fw::SettingComponent& settings, eng::MainThreadQueue& mainThread);
    /// True when an address and a client are set.
    static bool IsUploadOn();

    /// Prints "<local date time> -- <message>" as an information line; `s` is formatted with
    /// `p` ("{0}", "{1}", ...) when arguments are given, else printed unchanged.
    template <class... A>
    static void Log(std::string_view s, const A&... p) {
        PrintInfo(fw::Log::Format(s, p...));
    }
    /// Writes `s` (formatted as in `Log`) as an error line and queues a report line for it.
    template <class... A>
    static void LogError(std::string_view s, const A&... p) {
        ReportError(fw::Log::Format(s, p...));
    }
    /// `LogError("Assert failed! Message:\n" + s, p...)` when `condition` is false.
    template <class... A>
    static void Assert(bool condition, std::string_view s, const A&... p) {
        if (condition) return;
        const std::string text = "Assert failed! Message:\n" + std::string(s);
        LogError(text, p...);
    }
    /// Queues a report line of `str` followed by the current call stack, one
    /// "<file> <function>\r\n" per frame, outermost last.
    static void LogStackTrace(std::string_view str);
    /// Any thread: formats and queues an information entry for the main thread.
    template <class... A>
    static void LogToMainThread(std::string_view s, const A&... p) {
        QueueForMainThread(false, fw::Log::Format(s, p...));
    }
    /// Any thread: formats and queues an error entry; the main thread turns it into a report line.
    template <class... A>
    static void LogErrorToMainThread(std::string_view s, const A&... p) {
        QueueForMainThread(true, fw::Log::Format(s, p...));
    }

    /// Appends a finished report line to the current run's list (nothing is written; no world:
    /// nothing happens); an empty one is ignored.
    static void AddError(std::string errorStr);
    /// One report check (LoggerHelper calls it once a second).
    static void CheckReportError();

    /// Reserved for timing: does nothing.
    static void Watch() {}
    /// Reserved for timing: always 0.
    static int64_t useTime() { return 0; }
    /// The heap in use, in whole megabytes (truncated), followed by " mb".
    static std::string useMemory();

    /// The current run's report lines not yet taken into a batch, oldest first.
    static const std::vector<std::string>& PendingErrors();
    /// True while no batch is in flight.
    static bool CanTakeError();
    /// Report lines dropped because the pending list was full.
    static std::size_t DroppedLines();
    /// The current run back to the start state: no lines, no batch in flight, counter 0,
    /// uploading off (the labels are kept). A completion of an earlier upload arriving later is
    /// ignored.
    static void Reset();

private:
    struct RunState;  // the per-run part, a context of the world
    static RunState* Run();
    static void PrintInfo(const std::string& message);
    static void ReportError(const std::string& message);
    static void QueueForMainThread(bool isError, std::string message);
    static void DealWithReportError(RunState& run);
    static void SendToHttpSvr(RunState& run, const std::string& postData);
    static void OnUploadStringCompleted(RunState& run, uint64_t generation, bool ok, const std::string& error);
    static void Trim(RunState& run);
};

}  // namespace Korvane
