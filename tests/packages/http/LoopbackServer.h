#pragma once
#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace test {

/// A one-thread HTTP server on 127.0.0.1 (an ephemeral port) for client tests. It answers
/// each connection with a fixed raw response (none: it holds the connection silently until
/// stopped) and records what it received. It stops on destruction, or after 30 s at most.
class LoopbackServer {
public:
    explicit LoopbackServer(std::string rawResponse);
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    bool Listening() const { return m_listen >= 0; }
    std::string Url(const std::string& path) const;
    int Connections() const { return m_connections.load(); }
    std::vector<std::string> Requests() const;

private:
    void Run();
    void Serve(int connection);

    std::string m_response;
    int m_listen = -1;
    int m_port = 0;
    std::atomic<bool> m_stop{false};
    std::atomic<int> m_connections{0};
    mutable std::mutex m_mutex;
    std::vector<std::string> m_requests;
    std::thread m_thread;
};

}  // namespace test
