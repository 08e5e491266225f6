#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>

#include "engine/core/Wait.h"

namespace eng {

class RoutineScheduler;

namespace detail {

/// Which wait a suspended routine is on; `None` while it runs or before it starts.
enum class WaitKind : std::uint8_t { None, Frame, Seconds, RealSeconds, Until, While, Awaitable, FrameEnd, FixedStep };

/// The current wait of one scheduled routine. It lives in the outermost frame and is shared by
/// every nested routine of that chain, so the scheduler sees only the innermost wait.
struct WaitState {
    WaitKind kind = WaitKind::None;
    float length = 0.f;                                  ///< seconds, for Seconds/RealSeconds
    const std::function<bool()>* predicate = nullptr;    ///< Until/While; lives in the waiting frame
    const Awaitable* awaitable = nullptr;                ///< Awaitable
    std::coroutine_handle<> leaf;                        ///< innermost frame: the one to resume
};

}  // namespace detail

/// Coroutine return type of a routine: `Routine Foo() { co_await Wait::Seconds{0.1f}; co_await Bar(); }`.
/// Move-only. Created suspended; it owns its frame until handed to RoutineScheduler::Start.
/// `co_await Bar()` runs Bar at once, up to its first wait, and continues the caller in the same
/// pass right after Bar ends; an exception escaping Bar is rethrown at the `co_await`.
/// Only the waits of Wait.h, Awaitable and nested Routines can be awaited.
class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& other) noexcept;
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    /// True while this object owns a frame (not moved from, not yet handed to a scheduler).
    bool Valid() const { return static_cast<bool>(m_handle); }

private:
    friend class RoutineScheduler;

    /// Suspends the awaiting frame on one of the simple waits.
    struct WaitAwaiter {
        detail::WaitState* state;
        detail::WaitKind kind;
        float length = 0.f;
        const std::function<bool()>* predicate = nullptr;
        const Awaitable* awaitable = nullptr;

        bool await_ready() const noexcept { return kind == detail::WaitKind::None; }
        void await_suspend(std::coroutine_handle<> frame) const noexcept;
        void await_resume() const noexcept;
    };

    /// Runs a nested routine at once and resumes the awaiting frame when it ends.
    struct ChildAwaiter {
        Handle child;    // owned: the awaiter lives in the parent frame, so destroying the parent destroys it too
        detail::WaitState* state;

        ChildAwaiter(Handle nested, detail::WaitState* wait) noexcept : child(nested), state(wait) {}
        ChildAwaiter(ChildAwaiter&& other) noexcept;
        ChildAwaiter(const ChildAwaiter&) = delete;
        ChildAwaiter& operator=(const ChildAwaiter&) = delete;
        ChildAwaiter& operator=(ChildAwaiter&&) = delete;
        ~ChildAwaiter();

        bool await_ready() const noexcept { return !child; }
        std::coroutine_handle<> await_suspend(std::coroutine_handle<> parent) noexcept;
        void await_resume() const;
    };

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle frame) const noexcept;
        void await_resume() const noexcept {}
    };

public:
    struct promise_type {
        detail::WaitState* wait = nullptr;       ///< the chain's wait record (in the outermost frame)
        detail::WaitState ownWait;               ///< used when this frame is the outermost one
        std::coroutine_handle<> continuation;    ///< the frame awaiting this one, if nested
        std::exception_ptr exception;            ///< what ended this frame, if anything

        Routine get_return_object() noexcept { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() const noexcept { return {}; }
        FinalAwaiter final_suspend() const noexcept { return {}; }
        void return_void() const noexcept {}
        void unhandled_exception() noexcept { exception = std::current_exception(); }

        WaitAwaiter await_transform(Wait::Seconds w) const noexcept { return {wait, detail::WaitKind::Seconds, w.seconds}; }
        WaitAwaiter await_transform(Wait::RealSeconds w) const noexcept { return {wait, detail::WaitKind::RealSeconds, w.seconds}; }
        WaitAwaiter await_transform(Wait::Frame) const noexcept { return {wait, detail::WaitKind::Frame}; }
        WaitAwaiter await_transform(Wait::FrameEnd) const noexcept { return {wait, detail::WaitKind::FrameEnd}; }
        WaitAwaiter await_transform(Wait::FixedStep) const noexcept { return {wait, detail::WaitKind::FixedStep}; }
        WaitAwaiter await_transform(const Wait::Until& w) const noexcept { return {wait, detail::WaitKind::Until, 0.f, &w.predicate}; }
        WaitAwaiter await_transform(const Wait::While& w) const noexcept { return {wait, detail::WaitKind::While, 0.f, &w.predicate}; }
        WaitAwaiter await_transform(const Awaitable& a) const noexcept { return {wait, detail::WaitKind::Awaitable, 0.f, nullptr, &a}; }
        WaitAwaiter await_transform(const Awaitable* a) const noexcept {
            return {wait, a ? detail::WaitKind::Awaitable : detail::WaitKind::None, 0.f, nullptr, a};
        }
        ChildAwaiter await_transform(Routine&& child) const noexcept { return {child.Release(), wait}; }
    };

private:
    explicit Routine(Handle handle) noexcept : m_handle(handle) {}
    /// Gives up ownership of the frame (to the scheduler).
    Handle Release() noexcept;

    Handle m_handle;
};

/// Names one started routine: slot index + generation. Stays valid (and simply reports "not
/// running") after the routine ends, even when its slot is reused. Default = empty.
class RoutineHandle {
public:
    RoutineHandle() = default;
    /// True for a handle returned by Start, whether or not the routine still runs.
    explicit operator bool() const { return m_generation != 0; }
    friend bool operator==(const RoutineHandle&, const RoutineHandle&) = default;

private:
    friend class RoutineScheduler;
    RoutineHandle(std::uint32_t index, std::uint32_t generation) : m_index(index), m_generation(generation) {}

    std::uint32_t m_index = 0;
    std::uint32_t m_generation = 0;   // 0 only for the empty handle
};

}  // namespace eng
