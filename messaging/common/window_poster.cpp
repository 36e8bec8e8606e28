/*
 * Supplies a WindowPoster that passes its four arguments unchanged to PostWindowMessage and
 * captures nothing.
 */
#include "messaging/common/window_poster.h"

#include "platform/window_registry.h"

namespace qor {

WindowPoster BusWindowPoster() {
  return [](WindowHandle window, uint32_t message, int64_t wParam, int64_t lParam) {
    PostWindowMessage(window, message, wParam, lParam);
  };
}

}  // namespace qor
