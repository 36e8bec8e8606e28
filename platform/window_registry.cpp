/*
 * Lists the suite's frames from the names on the session bus and sends messages to a frame by its
 * handle. Enumeration takes the daemon's name list, keeps the names that parse as descriptions,
 * has Genuine check their ownership and sorts what is left. No state is kept between calls, so a
 * result is a snapshot and a handle in it may be dead by the time it is used.
 */
#include "platform/window_registry.h"

#include <QDBusConnection>
#include <QStringList>

#include <algorithm>
#include <optional>

#include "platform/window_bus.h"

namespace qor {

namespace {

// Keeps the bus name as listed beside its parsed form, since the ownership queries must ask for
// exactly that name.
struct Listed {
  QString name;
  window_bus::Description description;
};

// A description is a frame's only when the process that owns it also owns the handle's
// address name and is the process it names: any program may claim names on the bus, and one
// that describes another program's frame, or its own under another pid, is no frame. The
// checks go to the bus daemon all at once.
std::vector<Listed> Genuine(std::vector<Listed> listed) {
  // Replies are matched to frames by position alone: frame i owns replies 3i to 3i+2, so frame 2
  // reads 6, 7 and 8. A new check needs a higher kChecks and the same place in both loops.
  constexpr size_t kChecks = 3;
  std::vector<window_bus::DaemonCall> calls;
  calls.reserve(listed.size() * kChecks);
  for (const Listed& frame : listed) {
    calls.push_back({"GetNameOwner", {frame.name}});
    calls.push_back(
        {"GetNameOwner",
         {QString::fromStdString(window_bus::AddressName(frame.description.info.handle))}});
    calls.push_back({"GetConnectionUnixProcessID", {frame.name}});
  }
  const std::vector<QDBusMessage> replies = window_bus::CallBusDaemonAll(calls);
  // An error reply is normal here, as a frame may end between ListNames and these queries. It
  // becomes nullopt and the frame is left out.
  auto answer = [&replies](size_t i) -> std::optional<QVariant> {
    if (replies[i].type() != QDBusMessage::ReplyMessage || replies[i].arguments().isEmpty()) {
      return std::nullopt;
    }
    return replies[i].arguments().front();
  };
  std::vector<Listed> genuine;
  for (size_t i = 0; i < listed.size(); ++i) {
    const auto descriptionOwner = answer(i * kChecks);
    const auto addressOwner = answer(i * kChecks + 1);
    const auto pid = answer(i * kChecks + 2);
    // GetNameOwner answers with the owner's unique connection name, so equal strings mean one
    // connection holds both names.
    if (descriptionOwner && addressOwner && pid &&
        descriptionOwner->toString() == addressOwner->toString() &&
        pid->toLongLong() == listed[i].description.info.pid) {
      genuine.push_back(std::move(listed[i]));
    }
  }
  return genuine;
}

}  // namespace

std::vector<WindowInfo> EnumerateWindows() {
  if (!QDBusConnection::sessionBus().isConnected()) return {};
  QDBusMessage reply = window_bus::CallBusDaemon("ListNames");
  if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) return {};
  std::vector<Listed> listed;
  for (const QString& name : reply.arguments().front().toStringList()) {
    if (!name.startsWith(QLatin1String(window_bus::kDescriptionPrefix))) continue;
    if (auto description = window_bus::ParseDescriptionName(name.toStdString())) {
      listed.push_back({name, std::move(*description)});
    }
  }
  std::vector<Listed> frames = Genuine(std::move(listed));
  std::sort(frames.begin(), frames.end(), [](const Listed& a, const Listed& b) {
    const auto& x = a.description;
    const auto& y = b.description;
    // The handle breaks ties, so frames with an equal order value still sort the same way in each
    // call.
    return x.order != y.order ? x.order < y.order : x.info.handle < y.info.handle;
  });
  std::vector<WindowInfo> windows;
  windows.reserve(frames.size());
  for (Listed& frame : frames) windows.push_back(std::move(frame.description.info));
  return windows;
}

bool PostWindowMessage(WindowHandle handle, std::uint32_t message, std::int64_t wParam,
                       std::int64_t lParam) {
  // The variants must hold the argument types of the endpoint's Post slot, uint and two qlonglong.
  // std::int64_t may be plain long, a different type to Qt, hence the casts.
  return window_bus::SendToFrame(
      handle, "Post",
      {QVariant::fromValue(message), QVariant::fromValue(static_cast<qlonglong>(wParam)),
       QVariant::fromValue(static_cast<qlonglong>(lParam))});
}

bool RequestActivation(WindowHandle handle) {
  return window_bus::SendToFrame(handle, "Activate", {});
}

bool FlushPostedMessages() { return window_bus::FlushSent(); }

}  // namespace qor
