#pragma once

// HTTP uploads with libcurl on one worker thread.
//
// The client only ever talks to the URLs it was configured with: an upload to any other URL
// is refused before anything is sent, and with no URL configured the client is off (every
// upload is refused with "no report URL configured"). Only http and https are allowed; redirects
// are not followed and proxies are not used, so no request leaves for an unconfigured address.
// Accepted uploads queue for the worker, which starts with the first of them. Every completion,
// refusals included, is posted to the main-thread queue given at construction, so it runs at
// the start of a later frame. The queue must outlive the client. Destroying the client aborts
// the transfer in progress and completes the queued ones with ok = false.

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "packages/http/IHttpClient.h"

namespace eng {
class MainThreadQueue;
}

namespace pkg {

class CurlHttpClient final : public IHttpClient {
public:
    struct Config {
        /// Exact URLs uploads may go to (typically just the error-report URL). Entries that are
        /// empty or not http/https are dropped with a warning.
        std::vector<std::string> allowedUrls;
        /// [Units: ms; Limit: > 0]
        long connectTimeoutMs = 5000;
        /// Whole request, connection included. [Units: ms; Limit: > 0]
        long timeoutMs = 15000;
        std::string contentType = "application/json; charset=utf-8";
        /// Uploads waiting for the worker beyond this are refused ("upload queue full").
        std::size_t maxQueued = 64;
    };

    CurlHttpClient(eng::MainThreadQueue& mainThread, Config config);
    ~CurlHttpClient() override;
    CurlHttpClient(const CurlHttpClient&) = delete;
    CurlHttpClient& operator=(const CurlHttpClient&) = delete;

    void UploadStringAsync(std::string url, std::string method, std::string body, HttpCompletion completion) override;

    /// True when no URL is configured.
    bool IsOff() const { return m_config.allowedUrls.empty(); }
    const std::vector<std::string>& AllowedUrls() const { return m_config.allowedUrls; }

private:
    struct Job {
        std::string url;
        std::string method;
        std::string body;
        HttpCompletion completion;
    };

    void WorkerLoop();
    void Perform(Job& job, bool& ok, std::string& error);
    void Complete(HttpCompletion completion, bool ok, std::string error);

    eng::MainThreadQueue& m_mainThread;
    Config m_config;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<Job> m_jobs;
    std::thread m_worker;
    bool m_stopping = false;
    std::atomic<bool> m_abort{false};
};

}  // namespace pkg
