// The coroutine types, from <coroutine> or, on the browser toolchain's older library, its
// experimental header. Code names them as engine::coro::coroutine_handle and so on.
#pragma once

#include "engine/platform/web_switch.h"

#if WF_WEB
#include <experimental/coroutine>
namespace engine { namespace coro = std::experimental; }
#else
#include <coroutine>
namespace engine { namespace coro = std; }
#endif
