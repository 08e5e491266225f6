#pragma once
#include <string>
#include <vector>

#include "packages/http/IHttpClient.h"

namespace eng {
class MainThreadQueue;
}

namespace pkg {

/// Test double: records every upload and completes it through the main-thread queue with the
/// scripted result (default: success).
class FakeHttpClient final : public IHttpClient {
public:
    struct Request {
        std::string url;
        std::string method;
        std::string body;
    };

    explicit FakeHttpClient(eng::MainThreadQueue& mainThread) : m_mainThread(mainThread) {}

    void UploadStringAsync(std::string url, std::string method, std::string body, HttpCompletion completion) override;

    /// The result later uploads complete with.
    void SetResult(bool ok, std::string error = {});
    const std::vector<Request>& Requests() const { return m_requests; }

private:
    eng::MainThreadQueue& m_mainThread;
    std::vector<Request> m_requests;
    bool m_ok = true;
    std::string m_error;
};

}  // namespace pkg
