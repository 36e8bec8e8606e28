/*
 * Makes a uniquely named folder and deletes it with its owner; an empty path marks a failed
 * creation.
 */
#include "support/temp_folder.h"

#include <stdlib.h>

#include <filesystem>

#include "support/file_bytes.h"

namespace qor::test {

std::string MakeTempFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "qor-test-XXXXXX").string();
  // mkdtemp replaces the X's in pattern itself, so pattern then holds the real path.
  return mkdtemp(pattern.data()) ? pattern : std::string();
}

TempFolder::TempFolder() : path_(MakeTempFolder()) {}

TempFolder::~TempFolder() {
  // With an error code remove_all reports failures there instead of throwing out of the
  // destructor.
  std::error_code ignored;
  if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
}

std::string TempFolder::Write(const std::string& name, const std::string& bytes) const {
  const std::string file = *this / name;
  WriteBytes(file, bytes);
  return file;
}

std::string TempFolder::Read(const std::string& file) { return ReadBytes(file); }

}  // namespace qor::test
