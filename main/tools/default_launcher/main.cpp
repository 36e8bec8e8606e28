#include <QGuiApplication>
#include <cstdio>

#include "main/tools/default_launcher/default_launcher.h"

// qor_default_launcher FOLDER: the default qor.bmp and menu.qor where FOLDER has none.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: qor_default_launcher FOLDER\n");
    return 2;
  }
  // The build has no display: the labels are drawn offscreen.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  if (qor::DefaultLauncher::WriteMissing(argv[1])) return 0;
  std::fprintf(stderr, "qor_default_launcher: cannot write the launcher into %s\n", argv[1]);
  return 1;
}
