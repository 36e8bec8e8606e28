#include "platform/window_registration.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QRandomGenerator>

#include <time.h>

#include <mutex>
#include <set>

#include "platform/process_info.h"
#include "platform/window_bus.h"
#include "platform/window_endpoint.h"

namespace qor {
namespace {

constexpr uint kNameFlagDoNotQueue = 4;
constexpr uint kNamePrimaryOwner = 1;
constexpr int kHandleAttempts = 32;

// The daemon tells a second request of a name this connection owns apart only as "already
// owner", so handles in use here are kept as well.
std::mutex handlesMutex;
std::set<WindowHandle> handlesInUse;

bool ClaimName(const std::string& name) {
  QDBusMessage reply = window_bus::CallBusDaemon(
      "RequestName", {QString::fromStdString(name), kNameFlagDoNotQueue});
  return reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty() &&
         reply.arguments().front().toUInt() == kNamePrimaryOwner;
}

void ReleaseName(const std::string& name) {
  if (!name.empty()) window_bus::CallBusDaemon("ReleaseName", {QString::fromStdString(name)});
}

WindowHandle ClaimHandle() {
  for (int attempt = 0; attempt < kHandleAttempts; ++attempt) {
    // Random handles make a stale handle from an ended frame unlikely to name a new one.
    const WindowHandle handle = QRandomGenerator::system()->bounded(1u, window_bus::kLargestHandle + 1u);
    {
      std::lock_guard lock(handlesMutex);
      if (!handlesInUse.insert(handle).second) continue;
    }
    if (ClaimName(window_bus::AddressName(handle))) return handle;
    std::lock_guard lock(handlesMutex);
    handlesInUse.erase(handle);
  }
  return 0;
}

std::uint64_t RegistrationOrder() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<std::uint64_t>(now.tv_sec) * 1000000000u + static_cast<std::uint64_t>(now.tv_nsec);
}

}  // namespace

WindowRegistration::WindowRegistration(const std::string& className, QObject* parent)
    : QObject(parent), className_(className) {
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected()) return;
  const WindowHandle handle = ClaimHandle();
  if (handle == 0) return;
  handle_ = handle;  // Unregister releases whatever was taken from here on
  addressName_ = window_bus::AddressName(handle);
  endpoint_ = new WindowEndpoint(this);
  const ProcessIdentity self = CurrentProcess();
  const std::string description = window_bus::DescriptionName(
      {{handle, className_, self.pid, self.threadId, self.startTime}, RegistrationOrder()});
  if (!bus.registerObject(QString::fromStdString(window_bus::ObjectPath(handle)), endpoint_,
                          QDBusConnection::ExportScriptableSlots) ||
      description.empty() || !ClaimName(description)) {
    Unregister();
    return;
  }
  descriptionName_ = description;
}

WindowRegistration::~WindowRegistration() { Unregister(); }

void WindowRegistration::Unregister() {
  if (handle_ == 0) return;
  // After QCoreApplication is gone the bus is too, and with it every name of this process.
  if (QCoreApplication::instance()) {
    ReleaseName(descriptionName_);
    QDBusConnection::sessionBus().unregisterObject(
        QString::fromStdString(window_bus::ObjectPath(handle_)));
    ReleaseName(addressName_);
  }
  {
    std::lock_guard lock(handlesMutex);
    handlesInUse.erase(handle_);
  }
  delete endpoint_;
  endpoint_ = nullptr;
  handle_ = 0;
  descriptionName_.clear();
  addressName_.clear();
}

void WindowRegistration::Dispatch(quint32 message, qint64 wParam, qint64 lParam) {
  if (message == WM_SYSCOMMAND && (wParam & kSysCommandMask) == SC_CLOSE) {
    emit closeRequested();
  } else if (message == WM_COMMAND) {
    emit commandReceived(static_cast<quint32>(wParam & 0xFFFF));
  } else {
    emit messageReceived(message, wParam, lParam);
  }
}

}  // namespace qor
