#pragma once

#include <thread>

namespace qor {

// Connects to the session bus on a helper thread while the caller goes on with its start; the
// first use of the bus on another thread waits for the connection. The destructor waits for
// the helper. Without a thread to spare the first use connects, as it would anyway.
class SessionBusOpening {
 public:
  SessionBusOpening();
  ~SessionBusOpening();
  SessionBusOpening(const SessionBusOpening&) = delete;
  SessionBusOpening& operator=(const SessionBusOpening&) = delete;

 private:
  std::thread helper_;
};

}  // namespace qor
