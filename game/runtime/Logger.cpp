/*
 * Collects error lines per run and posts them in batches. An error is written to the framework
 * log, labelled with client and device details and appended to the run's pending list; the
 * periodic check moves that whole list into the in-flight slot and hands the joined text to the
 * HTTP client. The completion either discards the batch or puts it back. These steps share one
 * RunState, found through the current world, and its flag and generation number decide whether a
 * batch may start and whether a completion still counts.
 */
#include "game/runtime/Logger.h"

#include <cxxabi.h>
#include <execinfo.h>

#include <chrono>
#include <cstdlib>
#include <ctime>

#include <fmt/format.h>

#include "engine/core/World.h"
#include "framework/setting/SettingComponent.h"
#include "game/runtime/DeviceInfo.h"
#include "game/runtime/LoggerHelper.h"
#include "packages/http/CurlHttpClient.h"
#include "packages/http/IHttpClient.h"

namespace Korvane {

namespace {
// localtime_r fills the caller's struct instead of a shared static one. The text is 19 characters
// for a four-digit year, so it fits the buffer with its terminator.
std::string LocalDateTime() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    return text;
}

// "binary(mangled+0x1f) [0x...]" -> ("binary", "demangled").
std::pair<std::string, std::string> SplitFrame(const char* symbol) {
    // For "/opt/app/game(_Z3foov+0x1f) [0x4a]" the file part is cut to "game" and the text between
    // '(' and '+' demangles to "foo()". A frame without a symbol name, such as "game(+0x1f)
    // [0x4a]", keeps "?".
    std::string text = symbol;
    const std::size_t open = text.find('(');
    // Searching from the parenthesis on keeps a '+' or ')' in the path from being taken for the
    // symbol's end.
    const std::size_t plus = text.find('+', open == std::string::npos ? 0 : open);
    const std::size_t close = text.find(')', open == std::string::npos ? 0 : open);
    std::string file = open == std::string::npos ? text : text.substr(0, open);
    if (const std::size_t slash = file.rfind('/'); slash != std::string::npos) file.erase(0, slash + 1);
    std::string function = "?";
    if (open != std::string::npos && close != std::string::npos) {
        const std::size_t end = plus != std::string::npos && plus < close ? plus : close;
        std::string mangled = text.substr(open + 1, end - open - 1);
        if (!mangled.empty()) {
            int status = 0;
            char* demangled = abi::__cxa_demangle(mangled.c_str(), nullptr, nullptr, &status);
            function = status == 0 && demangled ? demangled : mangled;
            // __cxa_demangle allocates its result with malloc, so it is released with free once
            // copied; on failure it is null, which free accepts.
            std::free(demangled);
        }
    }
    return {file, function};
}
}  // namespace

// A line waits in errorList until a batch takes it, then sits in inFlight until the completion.
// canTakeError is false for exactly that second stage, and generation tells apart uploads begun
// before and after a Reset.
struct Logger::RunState {
    std::string reportErrorUrl;
    std::shared_ptr<pkg::IHttpClient> webClient;
    std::vector<std::string> errorList;
    std::vector<std::string> inFlight;  // the lines of the batch being uploaded
    bool canTakeError = true;
    int32_t counter = 0;
    uint64_t generation = 1;
    std::size_t dropped = 0;
};

// Null when no world is current, so each caller needs its own answer for that case.
Logger::RunState* Logger::Run() {
    eng::World* world = eng::World::Current();
    return world ? &world->Context<RunState>() : nullptr;
}

const std::string& Logger::GetReportErrorUrl() {
    // The getter returns a reference, so the answer without a world must be an object that
    // outlives the call.
    static const std::string none;
    const RunState* run = Run();
    return run ? run->reportErrorUrl : none;
}

void Logger::SetReportErrorUrl(std::string url) {
    if (RunState* run = Run()) run->reportErrorUrl = std::move(url);
}

void Logger::SetWebClient(std::shared_ptr<pkg::IHttpClient> client) {
    if (RunState* run = Run()) run->webClient = std::move(client);
}

pkg::IHttpClient* Logger::GetWebClient() {
    const RunState* run = Run();
    return run ? run->webClient.get() : nullptr;
}

// The address and client are stored after every check has passed, so a false return leaves the
// run's earlier upload settings as they were.
bool Logger::ConfigureUpload(const fw::SettingComponent& settings, eng::MainThreadQueue& mainThread) {
    std::string url = settings.GetString(ReportUrlSettingKey, "");
    if (url.empty()) return false;
    if (!Run()) {
        fw::Log::Warning("Error reports stay off: there is no running world to report from.");
        return false;
    }
    pkg::CurlHttpClient::Config config;
    config.allowedUrls = {url};
    config.contentType = "text/plain; charset=utf-8";
    auto client = std::make_shared<pkg::CurlHttpClient>(mainThread, std::move(config));
    if (client->IsOff()) {
        fw::Log::Warning("Error reports stay off: the report address '{0}' is not an http or https URL.", url);
        return false;
    }
    SetReportErrorUrl(std::move(url));
    SetWebClient(std::move(client));
    return true;
}

bool Logger::IsUploadOn() {
    const RunState* run = Run();
    return run && !run->reportErrorUrl.empty() && run->webClient != nullptr;
}

const std::vector<std::string>& Logger::PendingErrors() {
    static const std::vector<std::string> none;
    const RunState* run = Run();
    return run ? run->errorList : none;
}

bool Logger::CanTakeError() {
    const RunState* run = Run();
    return !run || run->canTakeError;
}

std::size_t Logger::DroppedLines() {
    const RunState* run = Run();
    return run ? run->dropped : 0;
}

void Logger::PrintInfo(const std::string& message) { fw::Log::Info(LocalDateTime() + " -- " + message); }

void Logger::ReportError(const std::string& message) {
    fw::Log::Error(message);
    const std::string device = DeviceInfo::Model() + "/" + DeviceInfo::UniqueId();
    AddError(fmt::format("clientversion:{0} uid: {1} device:{2} ip:{3} platname:{4} platChannel:{5} scenename:{6} "
                         "debug_build_ver:{7} \n {8} ",
                         clientVerstion, loginUid, device, localIP, platName, platChannel, sceneName,
                         DEBUG_BUILD_VER, message));
}

void Logger::QueueForMainThread(bool isError, std::string message) {
    LoggerHelper::LogToMainThread(isError ? LOG_TYPE::LOG_ERR : LOG_TYPE::LOG, std::move(message));
}

void Logger::LogStackTrace(std::string_view str) {
    std::string text = std::string(str) + "\r\n";
    void* frames[64];
    const int count = backtrace(frames, 64);
    if (char** symbols = backtrace_symbols(frames, count)) {
        // Frame 0 is this function; backtrace lists innermost first, so the outermost ends last.
        for (int i = 1; i < count; ++i) {
            auto [file, function] = SplitFrame(symbols[i]);
            text += fmt::format("{0} {1}\r\n", file, function);
        }
        // backtrace_symbols returns one block holding the array and its strings, so a single free
        // releases everything. If it returns null, the message is still reported, without frames.
        std::free(symbols);
    }
    LogError(text);
}

void Logger::AddError(std::string errorStr) {
    RunState* run = Run();
    if (!run || errorStr.empty()) return;
    run->errorList.push_back(std::move(errorStr));
    Trim(*run);
}

void Logger::Trim(RunState& run) {
    // With 260 lines the excess is 4 and the four at the front, the oldest, are erased and
    // counted; with 256 nothing happens.
    if (run.errorList.size() <= MaxPendingLines) return;
    const std::size_t excess = run.errorList.size() - MaxPendingLines;
    run.errorList.erase(run.errorList.begin(), run.errorList.begin() + static_cast<std::ptrdiff_t>(excess));
    run.dropped += excess;
}

void Logger::CheckReportError() {
    RunState* run = Run();
    if (!run) return;
    ++run->counter;
    // A batch still in flight at check 5 postpones the next attempt to check 10. When there is
    // nothing to send, the counter climbs to 1005 before it returns to 0; both are multiples of
    // five, so the rhythm holds.
    if (run->counter % 5 == 0 && run->canTakeError) {
        DealWithReportError(*run);
        if (run->counter > 1000) run->counter = 0;
    }
}

void Logger::DealWithReportError(RunState& run) {
    // While uploading is off the lines wait (bounded) instead of being taken into a batch
    // that could never be sent and would block every later one.
    if (run.errorList.empty() || run.reportErrorUrl.empty() || !run.webClient) return;
    // The flag and inFlight must be set before sending, because SendToHttpSvr can complete the
    // batch within the call, and that completion reads inFlight and raises the flag again.
    run.canTakeError = false;
    run.counter = 0;
    std::string batch;
    for (const std::string& line : run.errorList) {
        batch += line;
        batch += " | \n";
    }
    run.inFlight = std::move(run.errorList);
    run.errorList.clear();
    SendToHttpSvr(run, batch);
}

void Logger::SendToHttpSvr(RunState& run, const std::string& postData) {
    if (postData.empty() || run.reportErrorUrl.empty() || !run.webClient) {
        // Nothing can complete this batch: release the flag and keep the lines.
        OnUploadStringCompleted(run, run.generation, false, "uploading is off");
        return;
    }
    // The completion arrives through the main-thread queue of this run's world, which outlives
    // the client (the client is part of the run's state), so `run` is still there.
    const uint64_t generation = run.generation;
    run.webClient->UploadStringAsync(run.reportErrorUrl, "POST", postData, [&run, generation](bool ok, std::string error) {
        OnUploadStringCompleted(run, generation, ok, error);
    });
}

void Logger::OnUploadStringCompleted(RunState& run, uint64_t generation, bool ok, const std::string& error) {
    // An upload begun in generation 1 that completes after a Reset made it 2 is ignored; otherwise
    // it would raise the flag and clear inFlight while a newer batch is still on its way.
    if (generation != run.generation) return;
    run.canTakeError = true;
    if (!ok && !run.inFlight.empty()) {
        fw::Log::Warning("Error report upload failed ({0}); {1} line(s) wait for the next batch.", error,
                         run.inFlight.size());
        // The failed lines are older than those that arrived meanwhile, so they go in front to
        // keep the list oldest first. With 200 failed and 100 new lines, Trim then drops the 44
        // oldest, all from the failed batch.
        run.errorList.insert(run.errorList.begin(), std::make_move_iterator(run.inFlight.begin()),
                             std::make_move_iterator(run.inFlight.end()));
        Trim(run);
    }
    run.inFlight.clear();
}

std::string Logger::useMemory() { return fmt::format("{} mb", DeviceInfo::UsedHeapBytes() / 1048576); }

void Logger::Reset() {
    RunState* run = Run();
    if (!run) return;
    // The number is carried over the wipe because a fresh RunState starts at 1 again, which a late
    // completion from the first generation would match.
    const uint64_t generation = run->generation + 1;
    *run = RunState{};
    run->generation = generation;
}

}  // namespace Korvane
