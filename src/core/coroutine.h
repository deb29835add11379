#pragma once

// The coroutine support of the standard library, or, for a library that has only the Coroutines
// TS's (the one Debian's Emscripten carries), that one under the same names.
#if __has_include(<coroutine>)
#include <coroutine>
namespace coro {
using std::coroutine_handle;
using std::suspend_always;
}  // namespace coro
#else
#include <experimental/coroutine>
namespace coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
}  // namespace coro
#endif
