/*
 * Stores each request without checking it and posts the scripted outcome to the main-thread queue.
 */
#include "packages/http/FakeHttpClient.h"

#include "engine/core/MainThreadQueue.h"

namespace pkg {

void FakeHttpClient::UploadStringAsync(std::string url, std::string method, std::string body,
                                       HttpCompletion completion) {
    m_requests.push_back({std::move(url), std::move(method), std::move(body)});
    if (!completion) return;
    // The result is copied now, so a later SetResult does not alter completions already posted.
    m_mainThread.Post([completion = std::move(completion), ok = m_ok, error = m_error] { completion(ok, error); });
}

void FakeHttpClient::SetResult(bool ok, std::string error) {
    m_ok = ok;
    m_error = std::move(error);
}

}  // namespace pkg
