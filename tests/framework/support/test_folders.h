#pragma once

#include <QApplication>
#include <filesystem>
#include <string>

namespace qor_test {

// One Qt application per test program (offscreen unless the environment says otherwise).
QApplication* EnsureQtApplication();

// A fresh folder under the system temp folder, removed with the object.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const std::string& Path() const { return path_; }
  std::string operator/(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

std::string ReadFile(const std::string& path);
void WriteFile(const std::string& path, const std::string& bytes);

}  // namespace qor_test
