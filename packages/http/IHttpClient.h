#pragma once
#include <functional>
#include <string>

namespace pkg {

/// Called once per upload, always on the main thread and never inside the call that started it.
/// `ok` is true for a 2xx answer; otherwise `error` says why ("HTTP 500", a transport error, or
/// a refusal).
using HttpCompletion = std::function<void(bool ok, std::string error)>;

/// Asynchronous text upload (the error reporter's only use of the network).
class IHttpClient {
public:
    virtual ~IHttpClient() = default;
    /// Sends `body` to `url` with `method` ("POST", "PUT" or "PATCH"); `completion` may be empty.
    virtual void UploadStringAsync(std::string url, std::string method, std::string body, HttpCompletion completion) = 0;
};

}  // namespace pkg
