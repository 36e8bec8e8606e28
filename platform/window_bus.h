#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QVariantList>

#include "platform/window_registry.h"

// How a frame appears on the session bus. Its address name "org.moruka.Window.h<handle>"
// claims the handle (the bus gives a name to one owner only); its description name
// "org.moruka.Frame.h<handle>.o<order>.p<pid>.t<start>.c<class>" lets the bus daemon alone
// enumerate every frame, without asking the frames: one ListNames call, then one batch that
// asks who owns each description and handle. Class bytes other than ASCII letters and
// digits are written as "_" and two hex digits.
namespace qor::window_bus {

inline constexpr char kInterface[] = "org.moruka.Window";
inline constexpr char kDescriptionPrefix[] = "org.moruka.Frame.";
inline constexpr WindowHandle kLargestHandle = 0x7FFFFFFF;

std::string AddressName(WindowHandle handle);
std::string ObjectPath(WindowHandle handle);

struct Description {
  WindowInfo info;
  std::uint64_t order = 0;  // registration time; ties go by handle
};

// "" when the name would exceed the bus's 255 bytes.
std::string DescriptionName(const Description& description);
std::optional<Description> ParseDescriptionName(std::string_view name);

// A call to the bus daemon that blocks without running the event loop, so no posted
// message is handled in the middle of the caller's work. An error reply on failure.
QDBusMessage CallBusDaemon(const char* method, const QVariantList& arguments = {});

struct DaemonCall {
  const char* method;
  QVariantList arguments;
};

// Several calls to the bus daemon sent at once, so that they cost one round trip; blocks as
// CallBusDaemon does. The replies in the order of the calls.
std::vector<QDBusMessage> CallBusDaemonAll(const std::vector<DaemonCall>& calls);
// The same in two halves: the calls sent, and later their replies (blocking as above), so
// that the caller works while the daemon answers.
std::vector<QDBusPendingCall> SendToBusDaemon(const std::vector<DaemonCall>& calls);
std::vector<QDBusMessage> RepliesOf(std::vector<QDBusPendingCall>& pending);

// Queues a call to a frame and returns: nothing waits for the frame or the bus daemon.
// False when the bus cannot be reached.
bool SendToFrame(WindowHandle handle, const char* method, const QVariantList& arguments);

// Waits (one round trip to the bus daemon) until everything sent before has been routed.
bool FlushSent();

}  // namespace qor::window_bus
