/*
 * Checks that uploads report their outcome through a main-thread queue, whether they succeed, are
 * refused, fail or are cut off by shutdown. The real client talks to a loopback server that counts
 * connections and keeps raw requests, while the fake one needs no network. A test passes a
 * completion that fills an optional, drains the queue and then reads it; an empty optional means
 * the completion has not run.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <thread>

#include "engine/core/MainThreadQueue.h"
#include "packages/http/CurlHttpClient.h"
#include "packages/http/FakeHttpClient.h"
#include "tests/packages/http/LoopbackServer.h"

using pkg::CurlHttpClient;

namespace {

struct Result {
    bool ok = false;
    std::string error;
    std::thread::id thread;
};

/// Completion that records its result and the thread it ran on.
pkg::HttpCompletion Into(std::optional<Result>& out) {
    // Holds a reference to the optional, so that must stay alive and in place until the completion
    // has run or can no longer run.
    return [&out](bool ok, std::string error) { out = Result{ok, std::move(error), std::this_thread::get_id()}; };
}

/// Drains the queue until `done` holds, for at most ~10 s (a bound for a broken client, not a
/// timing check).
bool DrainUntil(eng::MainThreadQueue& queue, const std::function<bool()>& done) {
    for (int i = 0; i < 2000; ++i) {
        queue.Drain();
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // Looks once more after the last sleep, since a condition fed by another thread, such as the
    // server's connection count, can turn true without a drain.
    return done();
}

const char* const kOk = "HTTP/1.1 200 OK\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";

}  // namespace

TEST(HttpClient, IsOffWithoutAUsableUrl) {
    eng::MainThreadQueue queue;
    // Empty and non-http entries are dropped, which leaves nothing: the client is off.
    CurlHttpClient client(queue, {.allowedUrls = {"", "ftp://127.0.0.1/report", "file:///etc/passwd"}});
    EXPECT_TRUE(client.IsOff());
    std::optional<Result> result;
    client.UploadStringAsync("ftp://127.0.0.1/report", "POST", "x", Into(result));
    EXPECT_FALSE(result.has_value());  // never inside the call
    // The refusal is queued like any other outcome, so exactly one callback is waiting.
    EXPECT_EQ(queue.Drain(), 1);
    ASSERT_TRUE(result.has_value());
    EXPECT_FALSE(result->ok);
    EXPECT_EQ(result->error, "no report URL configured");
}

TEST(HttpClient, RefusesEverythingButTheConfiguredUrlWithoutSending) {
    test::LoopbackServer server(kOk);
    ASSERT_TRUE(server.Listening());
    eng::MainThreadQueue queue;
    // The server picks its port when it starts, so the allowed URL can only be built once it is
    // listening.
    CurlHttpClient client(queue, {.allowedUrls = {server.Url("/report")}});

    struct Case {
        std::string url, method, error;
    };
    // Each row differs from the allowed upload in one point: another path, an added query, other
    // letter case or another method. A match by prefix or without regard to case would let some of
    // them through.
    const Case refused[] = {
        {server.Url("/other"), "POST", "URL not allowed: " + server.Url("/other")},
        {server.Url("/report?x=1"), "POST", "URL not allowed: " + server.Url("/report?x=1")},
        {server.Url("/REPORT"), "POST", "URL not allowed: " + server.Url("/REPORT")},
        {server.Url("/report"), "GET", "unsupported method 'GET'"},
    };
    // Sized up front because Into keeps references to the elements; growing the vector later would
    // leave them dangling.
    std::vector<std::optional<Result>> results(std::size(refused));
    for (std::size_t i = 0; i < std::size(refused); ++i)
        client.UploadStringAsync(refused[i].url, refused[i].method, "body", Into(results[i]));
    // One drain is enough, as refusals are queued without waiting for the network.
    queue.Drain();
    for (std::size_t i = 0; i < std::size(refused); ++i) {
        ASSERT_TRUE(results[i].has_value()) << i;
        EXPECT_FALSE(results[i]->ok);
        EXPECT_EQ(results[i]->error, refused[i].error);
    }

    // The allowed one goes out; afterwards the server has seen exactly that one connection.
    std::optional<Result> sent;
    // The lower-case method is accepted, unlike the letter case of the path above.
    client.UploadStringAsync(server.Url("/report"), "post", "{}", Into(sent));
    ASSERT_TRUE(DrainUntil(queue, [&] { return sent.has_value(); }));
    EXPECT_TRUE(sent->ok) << sent->error;
    EXPECT_EQ(server.Connections(), 1);
}

TEST(HttpClient, DeliversTheServersAnswerOnTheMainThread) {
    struct Case {
        const char* response;
        bool ok;
        const char* error;
    };
    // Only the 200 answer counts as success; the others report their status as the error text.
    const Case cases[] = {
        {kOk, true, ""},
        {"HTTP/1.1 500 Internal Server Error\r\nContent-Length: 4\r\nConnection: close\r\n\r\noops", false, "HTTP 500"},
        // A redirect is not followed, so nothing reaches the address it names.
        {"HTTP/1.1 302 Found\r\nLocation: http://127.0.0.1:9/elsewhere\r\nContent-Length: 0\r\nConnection: close\r\n\r\n",
         false, "HTTP 302"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        // A new server for each case starts its connection count and request list from zero.
        test::LoopbackServer server(c.response);
        ASSERT_TRUE(server.Listening());
        eng::MainThreadQueue queue;
        CurlHttpClient client(queue, {.allowedUrls = {server.Url("/report")}});
        std::optional<Result> result;
        const std::string body = R"({"error":"NullReference","line":42})";
        client.UploadStringAsync(server.Url("/report"), "POST", body, Into(result));
        // Holds however fast the server answers, because completions run only when this thread
        // drains the queue.
        EXPECT_FALSE(result.has_value());
        ASSERT_TRUE(DrainUntil(queue, [&] { return result.has_value(); }));
        EXPECT_EQ(result->ok, c.ok);
        EXPECT_EQ(result->error, c.error);
        EXPECT_EQ(result->thread, std::this_thread::get_id());
        EXPECT_EQ(server.Connections(), 1);
        // The server stores a request before it answers, so the list is complete once the result
        // is in.
        const auto requests = server.Requests();
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_TRUE(requests[0].starts_with("POST /report HTTP/1.1\r\n")) << requests[0];
        EXPECT_NE(requests[0].find("Content-Type: application/json"), std::string::npos);
        // The body must follow the blank line unchanged and end the request, which rules out
        // chunked encoding or added bytes.
        EXPECT_TRUE(requests[0].ends_with("\r\n\r\n" + body)) << requests[0];
    }
}

TEST(HttpClient, DestroyingTheClientAbortsAndCompletesWhatIsLeft) {
    test::LoopbackServer server("");  // accepts, then never answers
    ASSERT_TRUE(server.Listening());
    eng::MainThreadQueue queue;
    std::optional<Result> first, second;
    {
        // The timeout is far longer than the ten seconds DrainUntil may wait, so it cannot be what
        // completes these uploads.
        CurlHttpClient client(queue, {.allowedUrls = {server.Url("/report")}, .timeoutMs = 120000});
        client.UploadStringAsync(server.Url("/report"), "POST", "a", Into(first));
        client.UploadStringAsync(server.Url("/report"), "POST", "b", Into(second));
        // Waits until the server holds a connection, so that the client is destroyed with an
        // upload under way.
        ASSERT_TRUE(DrainUntil(queue, [&] { return server.Connections() == 1; }));
    }
    // The queue outlives the client, and the completions left by its destructor run here.
    queue.Drain();
    ASSERT_TRUE(first.has_value());
    ASSERT_TRUE(second.has_value());
    EXPECT_FALSE(first->ok);
    EXPECT_FALSE(second->ok);
    EXPECT_EQ(second->error, "HTTP client shut down");
}

TEST(HttpClient, FakeRecordsUploadsAndCompletesThroughTheQueue) {
    eng::MainThreadQueue queue;
    pkg::FakeHttpClient fake(queue);
    std::optional<Result> a, b;
    fake.UploadStringAsync("http://reports.invalid/r", "POST", "one", Into(a));
    // Affects later uploads only: the first, already queued, still succeeds, so the outcome is
    // fixed when the upload is made.
    fake.SetResult(false, "HTTP 503");
    fake.UploadStringAsync("http://reports.invalid/r", "POST", "two", Into(b));
    EXPECT_FALSE(a.has_value());
    queue.Drain();
    ASSERT_TRUE(a && b);
    EXPECT_TRUE(a->ok);
    EXPECT_FALSE(b->ok);
    EXPECT_EQ(b->error, "HTTP 503");
    ASSERT_EQ(fake.Requests().size(), 2u);
    EXPECT_EQ(fake.Requests()[1].body, "two");
}
