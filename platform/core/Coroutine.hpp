#pragma once

// The one place that knows where coroutines live: <coroutine> on current
// standard libraries, <experimental/coroutine> on libc++ 13 (the web build).
#if __has_include(<coroutine>)
#include <coroutine>
namespace cc::coro {
using std::coroutine_handle;
using std::noop_coroutine;
using std::suspend_always;
using std::suspend_never;
}  // namespace cc::coro
#else
#include <experimental/coroutine>
namespace cc::coro {
using std::experimental::coroutine_handle;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace cc::coro
#endif
