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

window_bus::DaemonCall NameRequest(const std::string& name) {
  return {"RequestName", {QString::fromStdString(name), kNameFlagDoNotQueue}};
}

bool Granted(const QDBusMessage& reply) {
  return reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty() &&
         reply.arguments().front().toUInt() == kNamePrimaryOwner;
}

bool ClaimName(const std::string& name) {
  const window_bus::DaemonCall request = NameRequest(name);
  return Granted(window_bus::CallBusDaemon(request.method, request.arguments));
}

void ReleaseName(const std::string& name) {
  if (!name.empty()) window_bus::CallBusDaemon("ReleaseName", {QString::fromStdString(name)});
}

// A handle no frame of this process has; 0 when none was found.
WindowHandle ReserveHandle() {
  for (int attempt = 0; attempt < kHandleAttempts; ++attempt) {
    // Random handles make a stale handle from an ended frame unlikely to name a new one.
    const WindowHandle handle = QRandomGenerator::system()->bounded(1u, window_bus::kLargestHandle + 1u);
    std::lock_guard lock(handlesMutex);
    if (handlesInUse.insert(handle).second) return handle;
  }
  return 0;
}

void FreeHandle(WindowHandle handle) {
  std::lock_guard lock(handlesMutex);
  handlesInUse.erase(handle);
}

WindowHandle ClaimHandle() {
  for (int attempt = 0; attempt < kHandleAttempts; ++attempt) {
    const WindowHandle handle = ReserveHandle();
    if (handle == 0) continue;
    if (ClaimName(window_bus::AddressName(handle))) return handle;
    FreeHandle(handle);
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
  if (!QDBusConnection::sessionBus().isConnected()) return;
  const WindowHandle handle = ReserveHandle();
  if (handle == 0 || !Export(handle)) return;
  // Both names are asked for at once, the address first, and the frame is built while the
  // daemon answers; Settle takes the replies. The daemon handles one connection's requests in
  // order, so a client that finds the description finds the address decided already.
  pending_ = window_bus::SendToBusDaemon({NameRequest(addressName_), NameRequest(descriptionName_)});
}

WindowRegistration::~WindowRegistration() { Unregister(); }

bool WindowRegistration::Export(WindowHandle handle) {
  handle_ = handle;  // Unregister releases whatever was taken from here on
  addressName_ = window_bus::AddressName(handle);
  if (!endpoint_) endpoint_ = new WindowEndpoint(this);
  const ProcessIdentity self = CurrentProcess();
  descriptionName_ = window_bus::DescriptionName(
      {{handle, className_, self.pid, self.threadId, self.startTime}, RegistrationOrder()});
  if (descriptionName_.empty() ||
      !QDBusConnection::sessionBus().registerObject(QString::fromStdString(window_bus::ObjectPath(handle)),
                                                    endpoint_, QDBusConnection::ExportScriptableSlots)) {
    Unregister();
    return false;
  }
  return true;
}

void WindowRegistration::Settle() const {
  // Only the start's own calls change the registration; the object is never made const.
  if (!pending_.empty()) const_cast<WindowRegistration*>(this)->TakeReplies();
}

void WindowRegistration::TakeReplies() {
  std::vector<QDBusPendingCall> pending = std::move(pending_);
  pending_.clear();
  const std::vector<QDBusMessage> replies = window_bus::RepliesOf(pending);
  const bool address = Granted(replies.at(0));
  if (address && Granted(replies.at(1))) return;
  if (address) {
    Unregister();
    return;
  }
  // Another process holds this handle's name: what was granted goes, and another handle is
  // claimed one name after the other.
  if (Granted(replies.at(1))) ReleaseName(descriptionName_);
  QDBusConnection::sessionBus().unregisterObject(QString::fromStdString(window_bus::ObjectPath(handle_)));
  FreeHandle(handle_);
  handle_ = 0;
  descriptionName_.clear();
  addressName_.clear();
  const WindowHandle handle = ClaimHandle();
  if (handle == 0 || !Export(handle)) {
    Unregister();
    return;
  }
  if (!ClaimName(descriptionName_)) Unregister();
}

void WindowRegistration::Unregister() {
  // A release sent after a request of the name is handled after it: nothing waits.
  pending_.clear();
  if (handle_ == 0) return;
  // After QCoreApplication is gone the bus is too, and with it every name of this process.
  if (QCoreApplication::instance()) {
    ReleaseName(descriptionName_);
    QDBusConnection::sessionBus().unregisterObject(
        QString::fromStdString(window_bus::ObjectPath(handle_)));
    ReleaseName(addressName_);
  }
  FreeHandle(handle_);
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
