#pragma once

#include <stdlib.h>

#include <QApplication>
#include <string>

namespace qor::bench {

// The benchmark's one application, offscreen unless the caller's environment says
// otherwise; made on first use so that benchmarks without widgets need none.
inline QApplication& OffscreenApp(const char* name) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  static int argc = 1;
  static std::string stored = name;
  static char* argv[] = {stored.data(), nullptr};
  static QApplication app(argc, argv);
  return app;
}

}  // namespace qor::bench
