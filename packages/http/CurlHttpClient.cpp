/*
 * Checks uploads on the calling thread, queues the accepted ones and sends them one at a time from
 * a worker thread. UploadStringAsync refuses early through Complete, or pushes a Job under the
 * mutex and wakes WorkerLoop, which pops it, runs Perform and reports through the same Complete.
 * The mutex guards the job queue and the stop flag, while the atomic abort flag reaches into a
 * running transfer through libcurl's progress callback.
 */
#include "packages/http/CurlHttpClient.h"

#include <algorithm>
#include <cctype>
#include <mutex>
#include <string_view>

#include <curl/curl.h>
#include <spdlog/spdlog.h>

#include "engine/core/MainThreadQueue.h"

namespace pkg {

namespace {

std::once_flag g_curlInitOnce;
bool g_curlReady = false;

bool InitCurl() {
    // Global initialisation runs once per process, and its outcome is kept: after a failure, later
    // uploads are refused without another attempt.
    std::call_once(g_curlInitOnce, [] { g_curlReady = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK; });
    return g_curlReady;
}

std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::string Upper(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

/// "http://host..." or "https://host..." with a host part, and no blanks or control characters.
bool IsHttpUrl(std::string_view url) {
    const std::string lower = Lower(url.substr(0, 8));
    std::size_t rest = 0;
    if (lower.starts_with("http://")) rest = 7;
    else if (lower.starts_with("https://")) rest = 8;
    else return false;
    if (url.size() <= rest) return false;
    // The unsigned cast keeps bytes of 0x80 and above from counting as negative, which would
    // reject them as control characters.
    return std::none_of(url.begin(), url.end(), [](char c) { return static_cast<unsigned char>(c) <= ' '; });
}

// Reporting the full size as consumed matters: libcurl treats a smaller number as a write error
// and fails the transfer.
std::size_t DiscardBody(char*, std::size_t size, std::size_t count, void*) { return size * count; }

// A non-zero return makes libcurl end the transfer with an error.
int AbortCheck(void* abortFlag, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<std::atomic<bool>*>(abortFlag)->load() ? 1 : 0;
}

}  // namespace

CurlHttpClient::CurlHttpClient(eng::MainThreadQueue& mainThread, Config config)
    : m_mainThread(mainThread), m_config(std::move(config)) {
    std::erase_if(m_config.allowedUrls, [](const std::string& url) {
        if (IsHttpUrl(url)) return false;
        if (!url.empty()) spdlog::warn("HTTP client: ignoring \"{}\": only http and https URLs are allowed", url);
        return true;
    });
    if (m_config.connectTimeoutMs <= 0) m_config.connectTimeoutMs = 5000;
    if (m_config.timeoutMs <= 0) m_config.timeoutMs = 15000;
}

CurlHttpClient::~CurlHttpClient() {
    {
        // Setting the flag under the lock means the worker cannot test its wait condition, miss
        // the change and then sleep through the notification. The abort flag then cuts short a
        // running transfer, so the join need not wait for its full timeout.
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_abort = true;
    m_wake.notify_all();
    if (m_worker.joinable()) m_worker.join();
}

void CurlHttpClient::UploadStringAsync(std::string url, std::string method, std::string body,
                                       HttpCompletion completion) {
    if (IsOff()) return Complete(std::move(completion), false, "no report URL configured");
    // The match is exact, so differing case or a trailing slash is enough for a refusal. The list
    // is read without the lock because it does not change after construction.
    if (std::find(m_config.allowedUrls.begin(), m_config.allowedUrls.end(), url) == m_config.allowedUrls.end())
        return Complete(std::move(completion), false, "URL not allowed: " + url);
    method = Upper(method);
    if (method != "POST" && method != "PUT" && method != "PATCH")
        return Complete(std::move(completion), false, "unsupported method '" + method + "'");
    if (!InitCurl()) return Complete(std::move(completion), false, "libcurl could not be initialised");
    {
        std::lock_guard lock(m_mutex);
        // Only waiting jobs count, as the worker removes a job before sending it: with a limit of
        // 64, one more can be in flight.
        if (m_jobs.size() >= m_config.maxQueued) {
            return Complete(std::move(completion), false, "upload queue full");
        }
        m_jobs.push_back({std::move(url), std::move(method), std::move(body), std::move(completion)});
        // Started while the lock is held, so the new thread blocks until this scope ends and then
        // finds the job already queued.
        if (!m_worker.joinable()) m_worker = std::thread([this] { WorkerLoop(); });
    }
    m_wake.notify_one();
}

void CurlHttpClient::Complete(HttpCompletion completion, bool ok, std::string error) {
    if (!completion) return;
    m_mainThread.Post([completion = std::move(completion), ok, error = std::move(error)] { completion(ok, error); });
}

void CurlHttpClient::WorkerLoop() {
    for (;;) {
        Job job;
        {
            std::unique_lock lock(m_mutex);
            m_wake.wait(lock, [this] { return m_stopping || !m_jobs.empty(); });
            // Stopping is tested before the queue, so jobs still waiting are failed, not sent.
            // They are swapped out first so that their completions are posted without holding the
            // mutex.
            if (m_stopping) {
                std::deque<Job> rest;
                rest.swap(m_jobs);
                lock.unlock();
                for (Job& left : rest) Complete(std::move(left.completion), false, "HTTP client shut down");
                return;
            }
            job = std::move(m_jobs.front());
            m_jobs.pop_front();
        }
        bool ok = false;
        std::string error;
        // Runs outside the lock, so callers can keep queueing during a slow transfer.
        Perform(job, ok, error);
        Complete(std::move(job.completion), ok, std::move(error));
    }
}

void CurlHttpClient::Perform(Job& job, bool& ok, std::string& error) {
    CURL* curl = curl_easy_init();
    if (!curl) {
        error = "libcurl could not start a transfer";
        return;
    }
    char errorText[CURL_ERROR_SIZE] = {};
    curl_slist* headers = curl_slist_append(nullptr, ("Content-Type: " + m_config.contentType).c_str());
    headers = curl_slist_append(headers, "Expect:");  // no 100-continue round trip

    curl_easy_setopt(curl, CURLOPT_URL, job.url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(curl, CURLOPT_PROXY, "");  // also ignores proxy environment variables
    // Keeps libcurl from using signals for timeouts, which do not suit a multi-threaded process.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, m_config.connectTimeoutMs);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, m_config.timeoutMs);
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(curl, CURLOPT_USERAGENT, "Korvane");
    // libcurl keeps this pointer without copying the body, so the job must outlive the transfer.
    // Setting it also selects POST; for PUT and PATCH the custom request below changes just the
    // method word.
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, job.body.data());
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(job.body.size()));
    if (job.method != "POST") curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, job.method.c_str());
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &DiscardBody);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
    // Progress reporting is off by default, and without this line AbortCheck would not be called.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &AbortCheck);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &m_abort);

    const CURLcode result = curl_easy_perform(curl);
    if (result == CURLE_OK) {
        long status = 0;
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
        // Any 2xx status succeeds, so 204 is fine; a redirect such as 302 ends as "HTTP 302"
        // because it is not followed.
        ok = status >= 200 && status < 300;
        if (!ok) error = "HTTP " + std::to_string(status);
    } else {
        // The error buffer holds the more specific text when libcurl filled it; otherwise the
        // generic message for the code is used.
        error = errorText[0] ? errorText : curl_easy_strerror(result);
    }
    // The header list must stay alive until the transfer has ended, as libcurl does not copy it.
    curl_slist_free_all(headers);
    curl_easy_cleanup(curl);
}

}  // namespace pkg
