#pragma once

#include <QImage>
#include <string>
#include <vector>

#include "main/launcher_entry.h"

// The launcher of a fresh installation: a picture of twelve labelled buttons, one for each
// launcher function, and the menu.qor whose function entries lie on those buttons.
namespace qor {

class DefaultLauncher {
 public:
  // The twelve function entries, entry i of id i, each on its button.
  static std::vector<LauncherEntry> Entries();
  // The picture. Drawing its labels needs a QGuiApplication.
  static QImage Draw();
  // A 24-bit bitmap file of the image: information header, no colour table, rows bottom up.
  static std::string BitmapFileBytes(const QImage& image);
  // menu.qor of Entries().
  static std::string MenuFileBytes();
  // Where folder has no qor.bmp, writes it and, unless one is there, menu.qor; an existing
  // file is never touched. False when a file could not be written.
  static bool WriteMissing(const std::string& folder);
};

}  // namespace qor
