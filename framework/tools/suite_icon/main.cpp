#include <QBuffer>
#include <QFile>
#include <QGuiApplication>
#include <cstdio>

#include "framework/widgets/program_icon.h"

// qor_suite_icon FILE: the suite's icon as a 128-pixel PNG, written only when it differs.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: qor_suite_icon FILE\n");
    return 2;
  }
  // The build has no display: the icon is drawn offscreen.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  if (!qor::ProgramIconImage(128).save(&buffer, "PNG")) return 1;
  QFile file(QString::fromLocal8Bit(argv[1]));
  if (file.open(QIODevice::ReadOnly) && file.readAll() == png) return 0;
  file.close();
  if (file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(png) == png.size() &&
      file.flush()) {
    return 0;
  }
  std::fprintf(stderr, "qor_suite_icon: cannot write %s\n", argv[1]);
  return 1;
}
