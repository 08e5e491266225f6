/*
 * Turns the first stop signal into a quit request to the engine and lets a second one end the
 * process. Handler and object share two atomics: the signal received and the engine to ask.
 */
#include "app/StopSignals.h"

#include <atomic>
#include <csignal>

#include "engine/app/Engine.h"

namespace korvane_app {

namespace {

constexpr int kSignals[] = {SIGINT, SIGTERM};

std::atomic<int> g_received{0};
std::atomic<eng::Engine*> g_engine{nullptr};
struct sigaction g_previous[2];

static_assert(std::atomic<int>::is_always_lock_free && std::atomic<eng::Engine*>::is_always_lock_free,
              "signal handlers may only touch lock-free atomics");

extern "C" void OnStopSignal(int signal) {
    // exchange returns the earlier value, so zero marks the first signal.
    if (g_received.exchange(signal) != 0) {
        // Asked twice: stop now.
        std::signal(signal, SIG_DFL);
        std::raise(signal);
        return;
    }
    if (eng::Engine* engine = g_engine.load()) engine->RequestQuit();
}

}  // namespace

StopSignals::StopSignals() {
    g_received = 0;
    struct sigaction action {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    // SA_RESTART resumes many interrupted system calls, which would otherwise fail with EINTR.
    action.sa_flags = SA_RESTART;
    for (int i = 0; i < 2; ++i) sigaction(kSignals[i], &action, &g_previous[i]);
}

StopSignals::~StopSignals() {
    // Cleared first, so a signal arriving before the old handlers return cannot reach the engine.
    g_engine = nullptr;
    for (int i = 0; i < 2; ++i) sigaction(kSignals[i], &g_previous[i], nullptr);
}

void StopSignals::Attach(eng::Engine* engine) {
    g_engine = engine;
    // Catches a signal that came before the engine was attached.
    if (engine && g_received.load() != 0) engine->RequestQuit();
}

int StopSignals::Received() { return g_received.load(); }

}  // namespace korvane_app
