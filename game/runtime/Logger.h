#pragma once
// The runtime library's logger and error reporter.
//
// How this works: `Log` prints an information line through the framework log. `LogError`
// prints nothing: it builds a report line (client, user, device, scene and build labels, then
// the message) and appends it to the pending list. `LoggerHelper` calls `CheckReportError`
// once a second; every fifth check, when no batch is in flight, the pending lines are joined
// (each followed by " | \n") into one batch and posted to the report address through the
// HTTP client. So at most one batch is in flight and one is taken at most every 5 s.
//
// Uploading is off until both a report address and a client are set; the game configures
// them from the setting `ReportUrlSettingKey` (empty by default: nothing is ever sent). While
// off, or while a batch is in flight, lines wait; the list keeps at most `MaxPendingLines`
// (the oldest go first). A batch whose upload fails is put back in front of the list.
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

    /// The error-report endpoint (`REPORT_ERROR_URL`); empty turns uploading off.
    static const std::string& GetReportErrorUrl() { return s_reportErrorUrl; }
    static void SetReportErrorUrl(std::string url) { s_reportErrorUrl = std::move(url); }
    /// The client batches go through (`m_webClient`); null turns uploading off.
    static void SetWebClient(std::shared_ptr<pkg::IHttpClient> client);
    static pkg::IHttpClient* GetWebClient() { return s_webClient.get(); }
    /// Reads `ReportUrlSettingKey`; when it is set, uploads go to that address only, through a
    /// libcurl client whose allow-list holds just it (completions arrive through `mainThread`,
    /// which must outlive the client). With the setting empty uploading stays off. True when on.
    static bool ConfigureUpload(const fw::SettingComponent& settings, eng::MainThreadQueue& mainThread);
    /// True when an address and a client are set.
    static bool IsUploadOn();

    /// Prints "<local date time> -- <message>" as an information line; `s` is formatted with
    /// `p` ("{0}", "{1}", ...) when arguments are given, else printed unchanged.
    template <class... A>
    static void Log(std::string_view s, const A&... p) {
        PrintInfo(fw::Log::Format(s, p...));
    }
    /// Queues a report line for `s` (formatted as in `Log`); nothing is printed.
    template <class... A>
    static void LogError(std::string_view s, const A&... p) {
        QueueReport(fw::Log::Format(s, p...));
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

    /// Appends a finished report line; an empty one is ignored.
    static void AddError(std::string errorStr);
    /// One report check (LoggerHelper calls it once a second).
    static void CheckReportError();

    /// Reserved for timing: does nothing.
    static void Watch() {}
    /// Reserved for timing: always 0.
    static int64_t useTime() { return 0; }
    /// The heap in use, in whole megabytes (truncated), followed by " mb".
    static std::string useMemory();

    /// Report lines not yet taken into a batch, oldest first.
    static const std::vector<std::string>& PendingErrors() { return s_errorList; }
    /// True while no batch is in flight.
    static bool CanTakeError() { return s_canTakeError; }
    /// Report lines dropped because the pending list was full.
    static std::size_t DroppedLines() { return s_dropped; }
    /// Back to the start state: no lines, no batch in flight, counter 0, uploading off (the
    /// labels are kept). A completion of an earlier upload arriving later is ignored.
    static void Reset();

private:
    static void PrintInfo(const std::string& message);
    static void QueueReport(const std::string& message);
    static void QueueForMainThread(bool isError, std::string message);
    static void DealWithReportError();
    static void SendToHttpSvr(const std::string& postData);
    static void OnUploadStringCompleted(uint64_t generation, bool ok, const std::string& error);
    static void Trim();

    inline static std::string s_reportErrorUrl;
    inline static std::shared_ptr<pkg::IHttpClient> s_webClient;
    inline static std::vector<std::string> s_errorList;
    inline static std::vector<std::string> s_inFlight;  // the lines of the batch being uploaded
    inline static bool s_canTakeError = true;
    inline static int32_t s_counter = 0;
    inline static std::string s_sb;
    inline static uint64_t s_generation = 1;
    inline static std::size_t s_dropped = 0;
};

}  // namespace Korvane
