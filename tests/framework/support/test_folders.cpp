/*
 * Reuses the existing QApplication or creates one that is never deleted, with static arguments
 * because Qt keeps referring to them.
 */
#include "framework/support/test_folders.h"

#include <cstdlib>

namespace qor_test {

QApplication* EnsureQtApplication() {
  if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance())) return app;
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  static int argc = 1;
  static char name[] = "qor_test";
  static char* argv[] = {name, nullptr};
  return new QApplication(argc, argv);
}

}  // namespace qor_test
