#include "platform/window_registry.h"

#include <QDBusConnection>
#include <QStringList>

#include <algorithm>

#include "platform/window_bus.h"

namespace qor {

std::vector<WindowInfo> EnumerateWindows() {
  if (!QDBusConnection::sessionBus().isConnected()) return {};
  QDBusMessage reply = window_bus::CallBusDaemon("ListNames");
  if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) return {};
  std::vector<window_bus::Description> frames;
  for (const QString& name : reply.arguments().front().toStringList()) {
    if (!name.startsWith(QLatin1String(window_bus::kDescriptionPrefix))) continue;
    if (auto description = window_bus::ParseDescriptionName(name.toStdString())) {
      frames.push_back(std::move(*description));
    }
  }
  std::sort(frames.begin(), frames.end(), [](const auto& a, const auto& b) {
    return a.order != b.order ? a.order < b.order : a.info.handle < b.info.handle;
  });
  std::vector<WindowInfo> windows;
  windows.reserve(frames.size());
  for (auto& frame : frames) windows.push_back(std::move(frame.info));
  return windows;
}

bool PostWindowMessage(WindowHandle handle, std::uint32_t message, std::int64_t wParam,
                       std::int64_t lParam) {
  return window_bus::SendToFrame(
      handle, "Post",
      {QVariant::fromValue(message), QVariant::fromValue(static_cast<qlonglong>(wParam)),
       QVariant::fromValue(static_cast<qlonglong>(lParam))});
}

bool RequestActivation(WindowHandle handle) {
  return window_bus::SendToFrame(handle, "Activate", {});
}

}  // namespace qor
