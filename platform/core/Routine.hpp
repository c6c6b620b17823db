#pragma once

#include <cstdint>
#include <exception>
#include <utility>

#include "platform/core/Coroutine.hpp"
#include "platform/core/Time.hpp"

namespace cc {

class Timeline;

// A suspended routine: a coroutine owned by the component that started it.
// Move-only; once started, the engine's timeline owns its frame and destroys
// it when the routine ends or its component goes away. An exception inside
// is logged by the timeline, never swallowed.
class Routine {
public:
    struct promise_type {
        Timeline* timeline = nullptr;
        std::uint32_t slot = 0;
        std::exception_ptr error;

        Routine get_return_object() {
            return Routine(coro::coroutine_handle<promise_type>::from_promise(*this));
        }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = coro::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& o) noexcept : m_handle(std::exchange(o.m_handle, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            reset();
            m_handle = std::exchange(o.m_handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { reset(); }

    [[nodiscard]] Handle release() { return std::exchange(m_handle, {}); }

private:
    explicit Routine(Handle h) : m_handle(h) {}
    void reset() {
        if (m_handle) m_handle.destroy();
        m_handle = {};
    }
    Handle m_handle;
};

// `co_await seconds(1.2)`: resumes at the first frame whose game time has
// reached the wait's end; never in the frame that started the wait.
struct WaitSeconds {
    Ticks ticks;

    [[nodiscard]] bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

[[nodiscard]] inline WaitSeconds seconds(double s) {
    return {toTicks(s)};
}

// A token through which something outside the routine (a finished web
// request) can wake a routine that parked itself.
struct RoutineToken {
    std::uint32_t slot = 0;
    std::uint32_t generation = 0;
};

}  // namespace cc
