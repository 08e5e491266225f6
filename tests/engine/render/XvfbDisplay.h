#pragma once
// A display for GL tests and benchmarks. With DISPLAY set the existing X server is used;
// otherwise a private Xvfb is started on a free display number (Xvfb picks it and reports it
// through -displayfd, so parallel test processes never collide) and stopped at exit. Mesa's
// software rasteriser is asked for, so results do not depend on a GPU.

#include <poll.h>
#include <signal.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace testsupport {

class XvfbDisplay {
public:
    /// True when DISPLAY names a server (started here if needed); else false with the reason.
    static bool Ensure(std::string& why) { return Instance().EnsureImpl(why); }

    ~XvfbDisplay() {
        if (m_pid > 0) {
            kill(m_pid, SIGTERM);
            int status = 0;
            waitpid(m_pid, &status, 0);
        }
    }

private:
    static XvfbDisplay& Instance() {
        static XvfbDisplay display;
        return display;
    }

    static std::string FindXvfb() {
        const char* path = std::getenv("PATH");
        std::string dirs = path ? path : "/usr/bin:/bin";
        dirs += ":/usr/bin";
        std::size_t start = 0;
        while (start <= dirs.size()) {
            const std::size_t end = dirs.find(':', start);
            const std::string dir = dirs.substr(start, end == std::string::npos ? std::string::npos : end - start);
            const std::string candidate = (dir.empty() ? "." : dir) + "/Xvfb";
            if (access(candidate.c_str(), X_OK) == 0) return candidate;
            if (end == std::string::npos) break;
            start = end + 1;
        }
        return {};
    }

    bool EnsureImpl(std::string& why) {
        setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
        if (m_ready) return true;
        if (!m_failure.empty()) {
            why = m_failure;
            return false;
        }
        if (const char* d = std::getenv("DISPLAY"); d && *d) return m_ready = true;
        const std::string xvfb = FindXvfb();
        if (xvfb.empty()) {
            why = m_failure = "no DISPLAY and no Xvfb on PATH (install xvfb: tools/install-deps.sh)";
            return false;
        }
        int fds[2];
        if (pipe(fds) != 0) {
            why = m_failure = "pipe() failed";
            return false;
        }
        m_pid = fork();
        if (m_pid == 0) {
            close(fds[0]);
            const std::string fd = std::to_string(fds[1]);
            // Keep the test output clean: Xvfb is chatty about keyboard maps.
            if (FILE* devnull = std::fopen("/dev/null", "w")) dup2(fileno(devnull), STDERR_FILENO);
            execl(xvfb.c_str(), "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
                  "-noreset", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        std::string number;
        pollfd p{fds[0], POLLIN, 0};
        char ch = 0;
        while (poll(&p, 1, 15000) > 0 && read(fds[0], &ch, 1) == 1 && ch != '\n') number += ch;
        close(fds[0]);
        if (number.empty()) {
            why = m_failure = "Xvfb did not start (" + xvfb + ")";
            return false;
        }
        setenv("DISPLAY", (":" + number).c_str(), 1);
        return m_ready = true;
    }

    pid_t m_pid = -1;
    bool m_ready = false;
    std::string m_failure;
};

}  // namespace testsupport
