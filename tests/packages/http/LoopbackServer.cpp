/*
 * Answers HTTP requests on the loopback interface with one fixed raw response and keeps what it
 * received. The constructor opens the port and starts a thread that serves one connection at a
 * time; the destructor stops it. Requests are shared with the test thread under a mutex, and waits
 * are short so that the stop flag is soon noticed.
 */
#include "tests/packages/http/LoopbackServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>

namespace test {

namespace {

using Clock = std::chrono::steady_clock;

// True once the headers and the Content-Length bytes of body have arrived.
bool RequestComplete(const std::string& data) {
    const auto end = data.find("\r\n\r\n");
    if (end == std::string::npos) return false;
    std::size_t length = 0;
    const auto at = data.find("Content-Length:");
    // The 15 skips the header name and its colon, and strtoul skips the space. A match after the
    // blank line belongs to the body and is ignored. With the blank line at index 100 and a length
    // of 4, the request is complete at 108 bytes.
    if (at != std::string::npos && at < end) length = std::strtoul(data.c_str() + at + 15, nullptr, 10);
    return data.size() >= end + 4 + length;
}

}  // namespace

LoopbackServer::LoopbackServer(std::string rawResponse) : m_response(std::move(rawResponse)) {
    m_listen = ::socket(AF_INET, SOCK_STREAM, 0);
    if (m_listen < 0) return;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system choose a free one, which getsockname reads back below.
    address.sin_port = 0;
    socklen_t size = sizeof address;
    if (::bind(m_listen, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(m_listen, 8) != 0 ||
        ::getsockname(m_listen, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
        ::close(m_listen);
        // Keeps the destructor from closing the socket again; no thread was started, so there is
        // none to join.
        m_listen = -1;
        return;
    }
    m_port = ntohs(address.sin_port);
    // Started last, once the socket and port are set.
    m_thread = std::thread([this] { Run(); });
}

LoopbackServer::~LoopbackServer() {
    m_stop = true;
    // The thread polls the listening socket until it ends, so join comes before close.
    if (m_thread.joinable()) m_thread.join();
    if (m_listen >= 0) ::close(m_listen);
}

std::string LoopbackServer::Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(m_port) + path;
}

std::vector<std::string> LoopbackServer::Requests() const {
    std::lock_guard lock(m_mutex);
    return m_requests;
}

void LoopbackServer::Run() {
    const auto deadline = Clock::now() + std::chrono::seconds(30);
    while (!m_stop && Clock::now() < deadline) {
        pollfd p{m_listen, POLLIN, 0};
        if (::poll(&p, 1, 20) <= 0) continue;
        const int connection = ::accept(m_listen, nullptr, nullptr);
        if (connection < 0) continue;
        // Counted before serving, so a test can see a connection that is still being held open.
        ++m_connections;
        Serve(connection);
        ::close(connection);
    }
}

void LoopbackServer::Serve(int connection) {
    std::string data;
    const auto deadline = Clock::now() + std::chrono::seconds(5);
    char buffer[4096];
    while (!m_stop && !RequestComplete(data) && Clock::now() < deadline) {
        pollfd p{connection, POLLIN, 0};
        if (::poll(&p, 1, 20) <= 0) continue;
        const ssize_t n = ::recv(connection, buffer, sizeof buffer, 0);
        // Zero means the peer closed and a negative value an error; what arrived so far is still
        // recorded.
        if (n <= 0) break;
        data.append(buffer, static_cast<std::size_t>(n));
    }
    {
        std::lock_guard lock(m_mutex);
        m_requests.push_back(data);
    }
    // An empty response means no answer, for up to 30 s from the start of Serve (5 + 25).
    if (m_response.empty()) {
        // Silent: hold the connection until the test ends.
        while (!m_stop && Clock::now() < deadline + std::chrono::seconds(25))
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return;
    }
    ::send(connection, m_response.data(), m_response.size(), MSG_NOSIGNAL);
}

}  // namespace test
