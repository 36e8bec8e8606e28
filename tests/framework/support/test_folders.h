#pragma once

#include <QApplication>
#include <fstream>
#include <string>

#include "support/temp_folder.h"

namespace qor_test {

using TempFolder = qor::test::TempFolder;

// One Qt application per test program (offscreen unless the environment says otherwise).
QApplication* EnsureQtApplication();

inline std::string ReadFile(const std::string& path) { return TempFolder::Read(path); }

inline void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

}  // namespace qor_test
