#pragma once

#include <string>

namespace qor::test {

// A new empty folder under the system's temporary folder ("" when none could be made).
std::string MakeTempFolder();

// A fresh folder for one test, removed with everything in it afterwards.
class TempFolder {
 public:
  TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  ~TempFolder();

  const std::string& Path() const { return path_; }
  std::string operator/(const std::string& name) const { return path_ + "/" + name; }

  // Writes bytes to a file below the folder (creating its folders) and returns its path.
  std::string Write(const std::string& name, const std::string& bytes) const;

  static std::string Read(const std::string& file);

 private:
  std::string path_;
};

}  // namespace qor::test
