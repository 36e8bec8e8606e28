/*
 * Turns window handles and frame descriptions into bus names and back, and carries calls to the
 * bus daemon and to frames. Calls to the daemon bring back replies, either one at a time or as a
 * batch sent first and collected later. Calls to frames are only queued, so the first one sent
 * arranges a flush for the application's end. All of them share the process's session bus
 * connection, and the flush relies on the daemon taking its messages in order.
 */
#include "platform/window_bus.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusPendingCall>

#include <atomic>
#include <charconv>
#include <vector>

#include "platform/text_split.h"

namespace qor::window_bus {
namespace {

constexpr size_t kMaxBusName = 255;
constexpr int kDaemonTimeoutMs = 5000;
constexpr char kHex[] = "0123456789ABCDEF";

// The underscore is not plain: it is escaped itself, so that in an escaped text it can only start
// an escape.
bool IsPlain(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

// "My_App.1" becomes "My_5FApp_2E1". With the dots gone, a class name cannot add a part to the
// description name. The unsigned char keeps c >> 4 within 0 to 15 for bytes above 0x7F.
std::string Escaped(std::string_view text) {
  std::string out;
  for (unsigned char c : text) {
    if (IsPlain(c)) {
      out += static_cast<char>(c);
    } else {
      out += '_';
      out += kHex[c >> 4];
      out += kHex[c & 0xF];
    }
  }
  return out;
}

// Upper case only, as Escaped writes it; -1 for anything else.
int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::optional<std::string> Unescaped(std::string_view text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '_') {
      out += text[i];
      continue;
    }
    // Both digits must be there: in "A_5" the underscore is at 1 and 1 + 2 reaches the size 3, so
    // the text is refused.
    if (i + 2 >= text.size()) return std::nullopt;
    int high = HexValue(text[i + 1]);
    int low = HexValue(text[i + 2]);
    if (high < 0 || low < 0) return std::nullopt;
    out += static_cast<char>(high * 16 + low);
    // Skips the two digits; the loop's own step passes the underscore.
    i += 2;
  }
  return out;
}

// Posts are not awaited: what is still queued when the application ends is sent before its
// connection goes, so that a program may post and end (as a document closing the programs it
// started does).
std::atomic<bool> flushAtExitArranged{false};

void FlushAtExit() {
  // Only the first caller adds the routine, even with several threads sending. The routine clears
  // the flag, so a later QCoreApplication in the same process arranges its own flush.
  if (flushAtExitArranged.exchange(true)) return;
  qAddPostRoutine([] {
    flushAtExitArranged = false;
    FlushSent();
  });
}

QDBusMessage DaemonCallMessage(const char* method, const QVariantList& arguments) {
  QDBusMessage call = QDBusMessage::createMethodCall(
      "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", method);
  call.setArguments(arguments);
  return call;
}

// Takes the whole text or fails: "12x" leaves a rest, and a number too large for Number gives an
// error code instead of wrapping.
template <typename Number>
bool ParseNumber(std::string_view text, Number& value) {
  if (text.empty()) return false;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return ec == std::errc() && end == text.data() + text.size();
}

}  // namespace

std::string AddressName(WindowHandle handle) {
  return std::string(kInterface) + ".h" + std::to_string(handle);
}

std::string ObjectPath(WindowHandle handle) {
  return "/org/moruka/Window/h" + std::to_string(handle);
}

// Handle 42, order 7, pid 100, start 9 and class "Main" give
// "org.moruka.Frame.h42.o7.p100.t9.cMain". The letter before each value is needed because a part
// of a bus name may not begin with a digit.
std::string DescriptionName(const Description& description) {
  const WindowInfo& info = description.info;
  std::string name = std::string(kDescriptionPrefix) + "h" + std::to_string(info.handle) +
                     ".o" + std::to_string(description.order) + ".p" + std::to_string(info.pid) +
                     ".t" + std::to_string(info.startTime) + ".c" + Escaped(info.className);
  // Too long a name is dropped, not cut: a cut one could still parse, with a wrong class.
  return name.size() <= kMaxBusName ? name : std::string();
}

std::optional<Description> ParseDescriptionName(std::string_view name) {
  const std::string_view prefix = kDescriptionPrefix;
  if (name.substr(0, prefix.size()) != prefix) return std::nullopt;
  std::vector<std::string_view> parts = SplitAtEach(name.substr(prefix.size()), '.');
  constexpr char kTags[] = {'h', 'o', 'p', 't', 'c'};
  // The tags are single bytes, so sizeof is their count, 5.
  if (parts.size() != sizeof kTags) return std::nullopt;
  for (size_t i = 0; i < parts.size(); ++i) {
    // The tag must match its position; an empty part is refused before its first byte is read.
    if (parts[i].empty() || parts[i][0] != kTags[i]) return std::nullopt;
    parts[i].remove_prefix(1);
  }
  Description description;
  WindowInfo& info = description.info;
  std::optional<std::string> className = Unescaped(parts[4]);
  if (!ParseNumber(parts[0], info.handle) || info.handle == 0 || info.handle > kLargestHandle ||
      !ParseNumber(parts[1], description.order) || !ParseNumber(parts[2], info.pid) ||
      !ParseNumber(parts[3], info.startTime) || !className) {
    return std::nullopt;
  }
  info.className = *className;
  // The name carries no thread id, so the pid fills the field.
  info.threadId = info.pid;
  return description;
}

QDBusMessage CallBusDaemon(const char* method, const QVariantList& arguments) {
  return QDBusConnection::sessionBus().call(DaemonCallMessage(method, arguments), QDBus::Block,
                                            kDaemonTimeoutMs);
}

std::vector<QDBusMessage> CallBusDaemonAll(const std::vector<DaemonCall>& calls) {
  std::vector<QDBusPendingCall> pending = SendToBusDaemon(calls);
  return RepliesOf(pending);
}

std::vector<QDBusPendingCall> SendToBusDaemon(const std::vector<DaemonCall>& calls) {
  QDBusConnection bus = QDBusConnection::sessionBus();
  std::vector<QDBusPendingCall> pending;
  pending.reserve(calls.size());
  for (const DaemonCall& call : calls) {
    pending.push_back(bus.asyncCall(DaemonCallMessage(call.method, call.arguments), kDaemonTimeoutMs));
  }
  return pending;
}

// Reply i belongs to call i: a failed or timed out call leaves an error message in its place, so
// callers may index the result. Each wait can last until that call's timeout.
std::vector<QDBusMessage> RepliesOf(std::vector<QDBusPendingCall>& pending) {
  std::vector<QDBusMessage> replies;
  replies.reserve(pending.size());
  for (QDBusPendingCall& call : pending) {
    call.waitForFinished();  // waits without running the event loop
    replies.push_back(call.reply());
  }
  return replies;
}

// True means queued, not that a frame with this handle exists or has handled the call.
bool SendToFrame(WindowHandle handle, const char* method, const QVariantList& arguments) {
  if (handle == 0 || handle > kLargestHandle) return false;
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected()) return false;
  QDBusMessage call =
      QDBusMessage::createMethodCall(QString::fromStdString(AddressName(handle)),
                                     QString::fromStdString(ObjectPath(handle)), kInterface, method);
  call.setArguments(arguments);
  // Keeps the daemon from trying to start a service for a handle that nobody owns.
  call.setAutoStartService(false);
  // Sent without a reply expected: a dead handle costs nothing and the frame is not awaited.
  if (!bus.send(call)) return false;
  FlushAtExit();
  return true;
}

// GetId is asked for its reply alone; the id is not used. True says that the daemon has passed the
// earlier messages on, not that the frames have acted on them.
bool FlushSent() {
  if (!QDBusConnection::sessionBus().isConnected()) return false;
  // The daemon answers after it has routed everything sent before on this connection.
  return CallBusDaemon("GetId").type() == QDBusMessage::ReplyMessage;
}

}  // namespace qor::window_bus
