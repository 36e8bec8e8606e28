#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <QDBusMessage>
#include <QVariantList>

#include "platform/window_registry.h"

// How a frame appears on the session bus. Its address name "org.moruka.Window.h<handle>"
// claims the handle (the bus gives a name to one owner only); its description name
// "org.moruka.Frame.h<handle>.o<order>.p<pid>.t<start>.c<class>" lets one ListNames call
// enumerate every frame without asking the frames. Class bytes other than ASCII letters
// and digits are written as "_" and two hex digits.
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

// Sends a call to a frame without waiting for the frame, then waits for the bus daemon
// so the call has left this process. False when the bus cannot be reached.
bool SendToFrame(WindowHandle handle, const char* method, const QVariantList& arguments);

}  // namespace qor::window_bus
