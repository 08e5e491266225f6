#include "engine/core/Routine.h"

#include <utility>

namespace eng {

Routine::Routine(Routine&& other) noexcept : m_handle(std::exchange(other.m_handle, {})) {}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (m_handle) m_handle.destroy();
        m_handle = std::exchange(other.m_handle, {});
    }
    return *this;
}

Routine::~Routine() {
    if (m_handle) m_handle.destroy();
}

Routine::Handle Routine::Release() noexcept { return std::exchange(m_handle, {}); }

void Routine::WaitAwaiter::await_suspend(std::coroutine_handle<> frame) const noexcept {
    state->kind = kind;
    state->length = length;
    state->predicate = predicate;
    state->awaitable = awaitable;
    state->leaf = frame;
}

void Routine::WaitAwaiter::await_resume() const noexcept {
    // The predicate and awaitable pointers dangle from here on; forget them.
    if (state) *state = detail::WaitState{};
}

Routine::ChildAwaiter::ChildAwaiter(ChildAwaiter&& other) noexcept
    : child(std::exchange(other.child, {})), state(other.state) {}

Routine::ChildAwaiter::~ChildAwaiter() {
    if (child) child.destroy();
}

std::coroutine_handle<> Routine::ChildAwaiter::await_suspend(std::coroutine_handle<> parent) noexcept {
    promise_type& promise = child.promise();
    promise.wait = state;
    promise.continuation = parent;
    state->leaf = child;
    return child;   // symmetric transfer: the child runs now, without growing the stack
}

void Routine::ChildAwaiter::await_resume() const {
    if (child && child.promise().exception) std::rethrow_exception(child.promise().exception);
}

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle frame) const noexcept {
    // A nested routine hands control straight back to its parent; the outermost one returns to
    // the scheduler, which sees it done and destroys it.
    std::coroutine_handle<> next = frame.promise().continuation;
    return next ? next : std::noop_coroutine();
}

}  // namespace eng
