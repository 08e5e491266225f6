/*
 * Counts one timer by seconds or by frame number and runs its callback when the interval is due.
 * Setup fills the object, Start opens the interval, and Update settles the timer's next state
 * before it calls out, so a Stop or Reset made inside the callback holds. An exception from the
 * callback is logged and ends the timer.
 */
#include "game/runtime/Timer.h"

#include <cxxabi.h>

#include <cstdlib>
#include <exception>
#include <string>
#include <typeinfo>

#include "engine/core/World.h"
#include "game/runtime/Logger.h"

namespace Korvane {

namespace {
// Call it only from inside a catch handler, since it asks the C++ runtime for the exception being
// handled.
std::string CurrentExceptionTypeName() {
    const std::type_info* type = abi::__cxa_current_exception_type();
    if (!type) return "unknown exception";
    int status = 0;
    char* demangled = abi::__cxa_demangle(type->name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : type->name();
    // The demangler allocates its result with malloc; the name is copied above, and freeing null
    // after a failure is harmless.
    std::free(demangled);
    return name;
}
}  // namespace

void Timer::Setup(float delay_, TimerCallback func_, eng::Object* obj_, bool one_shot_, bool use_frame_,
                  bool unscaled_) {
    one_shot = one_shot_;
    delay = delay_;
    func = std::move(func_);
    obj = obj_;
    started = false;
    left = delay;
    over = false;
    use_frame = use_frame_;
    unscaled = unscaled_;
    // Remembers that an owner was given, so Update can tell a destroyed owner from a timer that
    // never had one.
    obj_not_nil = obj_ != nullptr;
    start_frame_count = eng::Time::FrameCount();
}

void Timer::Start() {
    if (over) {
        Logger::LogError("You can't start a overed timer, try add a new one!");
        return;
    }
    if (started) return;
    started = true;
    left = delay;
    start_frame_count = eng::Time::FrameCount();
}

void Timer::Stop() {
    // Clearing func while it runs would destroy the callable's captures under it, so the clearing
    // is left to EndCall in Update.
    if (m_calling) {
        m_stopPending = true;
    } else {
        func = nullptr;
    }
    obj.Reset();
    one_shot = false;
    use_frame = false;
    unscaled = false;
    started = false;
    left = 0.f;
    over = true;
}

void Timer::Reset() {
    left = delay;
    start_frame_count = eng::Time::FrameCount();
}

void Timer::Update(bool is_fixed) {
    if (!started || over) return;
    if (use_frame) {
        // With a start at frame 100 and a delay of 3, the timer first fires at frame 103.
        if (static_cast<float>(eng::Time::FrameCount()) < static_cast<float>(start_frame_count) + delay) return;
    } else {
        left -= is_fixed ? eng::Time::FixedDeltaTime() : unscaled ? eng::Time::UnscaledDeltaTime() : eng::Time::DeltaTime();
        if (left > 0.f) return;
    }
    if (!func) {
        over = true;
        return;
    }
    eng::Object* owner = obj.Get();
    if (obj_not_nil && !owner) {
        // The owner is gone, and with it whatever the callback works on.
        over = true;
        return;
    }
    if (one_shot) {
        over = true;
    } else {
        // Adding keeps the overshoot: with delay 1, left 0.2 and a step of 0.5, left falls to -0.3
        // and becomes 0.7.
        if (!use_frame) left += delay;
        start_frame_count = eng::Time::FrameCount();
    }
    // A callback may stop its own timer: the callable it runs in is cleared after it returns.
    m_calling = true;
    // Declared outside the try block, so its destructor runs after the handlers too, on a normal
    // return as on a caught exception.
    struct EndCall {
        Timer& timer;
        ~EndCall() {
            timer.m_calling = false;
            if (timer.m_stopPending) {
                timer.m_stopPending = false;
                timer.func = nullptr;
            }
        }
    } endCall{*this};
    try {
        func(owner);
    } catch (const std::exception& e) {
        over = true;
        Logger::LogError("Timer callback failed: {0}: {1}", CurrentExceptionTypeName(), std::string(e.what()));
    } catch (...) {
        over = true;
        Logger::LogError("Timer callback failed: {0}", CurrentExceptionTypeName());
    }
}

}  // namespace Korvane
