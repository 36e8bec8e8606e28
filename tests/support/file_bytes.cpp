/*
 * Reads, writes and inspects files for the tests with the standard library and stat. ReadLines
 * builds on ReadBytes and PlantSparseFile on WriteBytes, and a path that cannot be read gives an
 * empty or zero result instead of an error.
 */
#include "support/file_bytes.h"

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

namespace qor::test {

std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteBytes(const std::string& path, const std::string& bytes) {
  std::error_code ignored;
  const std::filesystem::path parent = std::filesystem::path(path).parent_path();
  if (!parent.empty()) std::filesystem::create_directories(parent, ignored);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::vector<std::string> ReadLines(const std::string& path) {
  std::vector<std::string> lines;
  std::istringstream text(ReadBytes(path));
  // A last line without "\n" still counts, and a "\r" stays on its line: "a\r\nb" gives "a\r" and
  // "b".
  for (std::string line; std::getline(text, line);) lines.push_back(line);
  return lines;
}

bool Exists(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0;
}

std::string PlantSparseFile(const std::string& path, long long length) {
  // Creates the file or empties it first, since resize_file needs an existing one and throws on
  // failure.
  WriteBytes(path, "");
  std::filesystem::resize_file(path, static_cast<std::uintmax_t>(length));
  return path;
}

std::vector<std::string> ListFolder(const std::string& path) {
  std::vector<std::string> names;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(path, error)) {
    names.push_back(entry.path().filename().string());
  }
  // Directory iteration has no fixed order, so sorting makes lists comparable.
  std::sort(names.begin(), names.end());
  return names;
}

unsigned FileMode(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

}  // namespace qor::test
