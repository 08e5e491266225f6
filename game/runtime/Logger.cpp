#include "game/runtime/Logger.h"

#include <cxxabi.h>
#include <execinfo.h>

#include <chrono>
#include <cstdlib>
#include <ctime>

#include <fmt/format.h>

#include "framework/setting/SettingComponent.h"
#include "game/runtime/DeviceInfo.h"
#include "game/runtime/LoggerHelper.h"
#include "packages/http/CurlHttpClient.h"
#include "packages/http/IHttpClient.h"

namespace Korvane {

namespace {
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
    std::string text = symbol;
    const std::size_t open = text.find('(');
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
            std::free(demangled);
        }
    }
    return {file, function};
}
}  // namespace

void Logger::SetWebClient(std::shared_ptr<pkg::IHttpClient> client) { s_webClient = std::move(client); }

bool Logger::ConfigureUpload(const fw::SettingComponent& settings, eng::MainThreadQueue& mainThread) {
    std::string url = settings.GetString(ReportUrlSettingKey, "");
    if (url.empty()) return false;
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

bool Logger::IsUploadOn() { return !s_reportErrorUrl.empty() && s_webClient != nullptr; }

void Logger::PrintInfo(const std::string& message) { fw::Log::Info(LocalDateTime() + " -- " + message); }

void Logger::QueueReport(const std::string& message) {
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
        std::free(symbols);
    }
    LogError(text);
}

void Logger::AddError(std::string errorStr) {
    if (errorStr.empty()) return;
    s_errorList.push_back(std::move(errorStr));
    Trim();
}

void Logger::Trim() {
    if (s_errorList.size() <= MaxPendingLines) return;
    const std::size_t excess = s_errorList.size() - MaxPendingLines;
    s_errorList.erase(s_errorList.begin(), s_errorList.begin() + static_cast<std::ptrdiff_t>(excess));
    s_dropped += excess;
}

void Logger::CheckReportError() {
    ++s_counter;
    if (s_counter % 5 == 0 && s_canTakeError) {
        DealWithReportError();
        if (s_counter > 1000) s_counter = 0;
    }
}

void Logger::DealWithReportError() {
    // While uploading is off the lines wait (bounded) instead of being taken into a batch
    // that could never be sent and would block every later one.
    if (s_errorList.empty() || !IsUploadOn()) return;
    s_canTakeError = false;
    s_counter = 0;
    s_sb.clear();
    for (const std::string& line : s_errorList) {
        s_sb += line;
        s_sb += " | \n";
    }
    s_inFlight = std::move(s_errorList);
    s_errorList.clear();
    SendToHttpSvr(s_sb);
}

void Logger::SendToHttpSvr(const std::string& postData) {
    if (postData.empty() || s_reportErrorUrl.empty() || !s_webClient) {
        // Nothing can complete this batch: release the flag and keep the lines.
        OnUploadStringCompleted(s_generation, false, "uploading is off");
        return;
    }
    const uint64_t generation = s_generation;
    s_webClient->UploadStringAsync(s_reportErrorUrl, "POST", postData, [generation](bool ok, std::string error) {
        OnUploadStringCompleted(generation, ok, error);
    });
}

void Logger::OnUploadStringCompleted(uint64_t generation, bool ok, const std::string& error) {
    if (generation != s_generation) return;
    s_canTakeError = true;
    if (!ok && !s_inFlight.empty()) {
        fw::Log::Warning("Error report upload failed ({0}); {1} line(s) wait for the next batch.", error,
                         s_inFlight.size());
        s_errorList.insert(s_errorList.begin(), std::make_move_iterator(s_inFlight.begin()),
                           std::make_move_iterator(s_inFlight.end()));
        Trim();
    }
    s_inFlight.clear();
}

std::string Logger::useMemory() { return fmt::format("{} mb", DeviceInfo::UsedHeapBytes() / 1048576); }

void Logger::Reset() {
    ++s_generation;
    s_errorList.clear();
    s_inFlight.clear();
    s_canTakeError = true;
    s_counter = 0;
    s_sb.clear();
    s_dropped = 0;
    s_reportErrorUrl.clear();
    s_webClient.reset();
}

}  // namespace Korvane
