#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/window_messages.h"

// The desktop's top-level frames of the suite, kept on the session D-Bus without a server:
// every frame owns the bus names that describe it (platform/window_registration.h), so the
// registry is what the bus holds, and a frame whose process ended is gone from it.
namespace qor {

struct WindowInfo {
  WindowHandle handle = 0;
  std::string className;       // the program name
  int pid = 0;
  int threadId = 0;            // the frame's thread: the process's primary thread, = pid
  std::uint64_t startTime = 0; // of the process, as ProcessStartTime gives it
};

// The live frames in registration order; empty when the session bus cannot be reached.
// Reads the bus only: a frame busy in a long task is listed all the same. A description is
// listed only when its owner also owns the handle's name and is the process it names.
std::vector<WindowInfo> EnumerateWindows();

// Posts (message, wParam, lParam) into the frame's event loop and returns at once, waiting
// for neither the frame nor the bus; it arrives in the order posted, also while the frame
// runs a modal dialog. A dead or 0 handle is ignored. Returns false only when the bus cannot
// be reached (or for 0). A program that ends right after posting calls FlushPostedMessages.
bool PostWindowMessage(WindowHandle handle, std::uint32_t message, std::int64_t wParam = 0,
                       std::int64_t lParam = 0);

// Asks the frame to restore itself and come to the front (SetForegroundWindow and
// SW_RESTORE); the frame carries it out. Same delivery as PostWindowMessage.
bool RequestActivation(WindowHandle handle);

// Returns once every message posted from this process has left it (one round trip to the
// bus daemon, however many were posted). False when the bus cannot be reached.
bool FlushPostedMessages();

}  // namespace qor
