#pragma once
// The coroutine library types under one name, rg::coro. Every compiler that builds the game
// has the language support; the C++ libraries differ in where they keep the types: the
// standard <coroutine>, or <experimental/coroutine> in older libc++ (emscripten 3.1.6's).
// Nothing else in the runtime or the game needs to know which one it got.
#if __has_include(<coroutine>)
#include <coroutine>
namespace rg::coro {
using std::coroutine_handle;
using std::noop_coroutine;
using std::suspend_always;
using std::suspend_never;
} // namespace rg::coro
#else
#include <experimental/coroutine>
namespace rg::coro {
using std::experimental::coroutine_handle;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
} // namespace rg::coro
#endif
