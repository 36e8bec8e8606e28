#pragma once

#include <cstdint>
#include <functional>

#include "platform/window_messages.h"

namespace qor {

// Posts (window, message, wParam, lParam) to a frame of the suite. The stores take one so
// that they need not know how messages travel.
using WindowPoster = std::function<void(WindowHandle, uint32_t, int64_t, int64_t)>;

// Posts through the window registry of the session bus; a dead or 0 handle is ignored.
WindowPoster BusWindowPoster();

}  // namespace qor
