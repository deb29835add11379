#pragma once

#include "coroutine.h"
#include "request.h"

#include <exception>
#include <optional>
#include <type_traits>
#include <utility>

// A screen, or a part of one, that may ask its host something on the way: a coroutine that
// starts when it is awaited (or, at the top, driven by `playThrough`) and hands its caller its
// result. Awaiting a step runs it in place, so a screen's code stays in the order it runs.

// The one request pending, its reply and the coroutine waiting for it: one game runs at a time.
// `next` is the coroutine to run next: a step hands over to another through it, and its driver
// runs one after another, so the stack stays flat however the steps nest (and WebAssembly needs
// no tail calls).
struct Exchange {
    Request request;
    Reply reply;
    coro::coroutine_handle<> waiting;
    coro::coroutine_handle<> next;
};
inline Exchange exchange;

namespace step_detail {

// Whoever awaited the step that has just ended runs next; after the top step, nothing does.
struct Handback {
    coro::coroutine_handle<> awaiting;
    bool await_ready() const noexcept { return false; }
    void await_suspend(coro::coroutine_handle<> /*ended*/) const noexcept { exchange.next = awaiting; }
    void await_resume() const noexcept {}
};

struct PromiseBase {
    coro::coroutine_handle<> awaiting;
    coro::suspend_always initial_suspend() const noexcept { return {}; }
    Handback final_suspend() const noexcept { return {awaiting}; }
    // The game throws nothing it could recover from.
    void unhandled_exception() const noexcept { std::terminate(); }
};

template <typename T>
struct Promise : PromiseBase {
    std::optional<T> result;
    void return_value(T value) { result = std::move(value); }
    T take() { return std::move(*result); }
};

template <>
struct Promise<void> : PromiseBase {
    void return_void() const noexcept {}
    void take() const noexcept {}
};

}  // namespace step_detail

template <typename T = void>
struct [[nodiscard]] Step {
    struct promise_type : step_detail::Promise<T> {
        Step get_return_object() { return Step{coro::coroutine_handle<promise_type>::from_promise(*this)}; }
    };

    coro::coroutine_handle<promise_type> handle;

    explicit Step(coro::coroutine_handle<promise_type> made) : handle(made) {}
    Step(Step&& other) noexcept : handle(std::exchange(other.handle, {})) {}
    Step(const Step&) = delete;
    Step& operator=(const Step&) = delete;
    Step& operator=(Step&&) = delete;
    ~Step() {
        if (handle) handle.destroy();
    }

    bool await_ready() const noexcept { return false; }
    void await_suspend(coro::coroutine_handle<> awaiting) noexcept {
        handle.promise().awaiting = awaiting;
        exchange.next = handle;
    }
    T await_resume() { return handle.promise().take(); }
};

// What a step awaits to ask its host: the request goes out, and the reply comes back read as
// `Read` reads it.
template <typename Read>
struct Asking {
    Request request;
    Read read;
    bool await_ready() const noexcept { return false; }
    void await_suspend(coro::coroutine_handle<> waiting) {
        exchange.request = std::move(request);
        exchange.reply = {};
        exchange.waiting = waiting;
    }
    auto await_resume() { return read(exchange.reply); }
};

template <typename Read>
Asking<Read> asking(Request request, Read read) {
    return {std::move(request), std::move(read)};
}

// Runs the steps that hand over to one another until one asks its host something, or the top
// one ends.
inline void runUntilAsked() {
    while (coro::coroutine_handle<> next = std::exchange(exchange.next, {})) next.resume();
}

// Runs `step` to its end, each request answered by `answer`, which returns the reply, or
// nothing to stop the game where it is. The step's result, or nothing when it was stopped.
template <typename T, typename Answer>
    requires(!std::is_void_v<T>)
std::optional<T> playThrough(Step<T>& step, Answer&& answer) {
    exchange.next = step.handle;
    runUntilAsked();
    while (!step.handle.done()) {
        std::optional<Reply> reply = answer(std::as_const(exchange.request));
        if (!reply) return std::nullopt;
        exchange.reply = std::move(*reply);
        exchange.next = exchange.waiting;
        runUntilAsked();
    }
    return step.handle.promise().take();
}
