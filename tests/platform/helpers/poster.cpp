// qor_poster HANDLE FIRST COUNT [ending]: a short-lived poster: posts COUNT messages
// WM_USER+10 with wParam FIRST, FIRST+1, ... to HANDLE and ends, after making sure they have
// left as qorwin does, or with "ending" just by ending, as a program whose document posts
// while it closes.
#include <QCoreApplication>

#include <cstdlib>
#include <cstring>

#include "platform/window_registry.h"

int main(int argc, char** argv) {
  if (argc != 4 && !(argc == 5 && std::strcmp(argv[4], "ending") == 0)) return 2;
  QCoreApplication app(argc, argv);
  const auto handle = static_cast<qor::WindowHandle>(std::strtoul(argv[1], nullptr, 10));
  const long first = std::strtol(argv[2], nullptr, 10);
  const long count = std::strtol(argv[3], nullptr, 10);
  for (long i = 0; i < count; ++i) {
    if (!qor::PostWindowMessage(handle, qor::WM_USER + 10, first + i)) return 1;
  }
  if (argc == 5) return 0;
  return qor::FlushPostedMessages() ? 0 : 1;
}
