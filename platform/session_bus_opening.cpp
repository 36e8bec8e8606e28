#include "platform/session_bus_opening.h"

#include <QDBusConnection>
#include <system_error>

namespace qor {

SessionBusOpening::SessionBusOpening() {
  try {
    helper_ = std::thread([] { (void)QDBusConnection::sessionBus(); });
  } catch (const std::system_error&) {
    // No thread: the bus connects on its first use.
  }
}

SessionBusOpening::~SessionBusOpening() {
  if (helper_.joinable()) helper_.join();
}

}  // namespace qor
