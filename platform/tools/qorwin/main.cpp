// qorwin: drives the suite's frames from outside.
//   qorwin list                                      one line per frame: handle class pid
//   qorwin post HANDLE MESSAGE [WPARAM [LPARAM]]     posts a message (decimal or 0x hex)
// Exit status: 0 done, 1 the session bus cannot be reached, 2 wrong arguments.

#include <QCoreApplication>
#include <QDBusConnection>

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string_view>

#include "platform/window_registry.h"

namespace {

constexpr int kFailed = 1;
constexpr int kUsage = 2;

// Decimal or "0x" hex; a leading "-" only where negative values are allowed.
std::optional<std::int64_t> ParseNumber(std::string_view text, std::int64_t lowest,
                                        std::int64_t highest) {
  bool negative = !text.empty() && text.front() == '-';
  if (negative) text.remove_prefix(1);
  int base = 10;
  if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    text.remove_prefix(2);
    base = 16;
  }
  std::uint64_t magnitude = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), magnitude, base);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  if (magnitude > static_cast<std::uint64_t>(INT64_MAX) + (negative ? 1 : 0)) return std::nullopt;
  const std::int64_t value =
      negative ? static_cast<std::int64_t>(0 - magnitude) : static_cast<std::int64_t>(magnitude);
  if (value < lowest || value > highest) return std::nullopt;
  return value;
}

int Usage() {
  std::fputs("usage: qorwin list\n"
             "       qorwin post HANDLE MESSAGE [WPARAM [LPARAM]]\n",
             stderr);
  return kUsage;
}

bool BusReachable() {
  if (QDBusConnection::sessionBus().isConnected()) return true;
  std::fputs("qorwin: the session bus cannot be reached\n", stderr);
  return false;
}

int List() {
  if (!BusReachable()) return kFailed;
  for (const qor::WindowInfo& window : qor::EnumerateWindows()) {
    std::printf("%u %s %d\n", window.handle, window.className.c_str(), window.pid);
  }
  return 0;
}

int Post(int count, char** words) {
  if (count < 2 || count > 4) return Usage();
  std::optional<std::int64_t> values[4] = {0, 0, 0, 0};
  const std::int64_t limits[4][2] = {
      {0, UINT32_MAX}, {0, UINT32_MAX}, {INT64_MIN, INT64_MAX}, {INT64_MIN, INT64_MAX}};
  for (int i = 0; i < count; ++i) {
    values[i] = ParseNumber(words[i], limits[i][0], limits[i][1]);
    if (!values[i]) return Usage();
  }
  const auto handle = static_cast<std::uint64_t>(*values[0]);
  // 0 and handles beyond any frame's name no frame: ignored like a dead handle.
  if (handle == 0 || handle > 0x7FFFFFFF) return 0;
  if (!BusReachable()) return kFailed;
  // qorwin ends right after posting: one round trip makes sure the message has left.
  return qor::PostWindowMessage(static_cast<qor::WindowHandle>(handle),
                                static_cast<std::uint32_t>(*values[1]), *values[2], *values[3]) &&
                 qor::FlushPostedMessages()
             ? 0
             : kFailed;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  if (argc < 2) return Usage();
  const std::string_view command = argv[1];
  if (command == "list" && argc == 2) return List();
  if (command == "post") return Post(argc - 2, argv + 2);
  return Usage();
}
