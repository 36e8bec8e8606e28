/*
 * Forwards whole-file reads and user records to the shared test support, and writes files itself,
 * replacing old content and creating the parent folder first.
 */
#include "main/support/main_test_files.h"

#include <filesystem>
#include <fstream>

#include "support/user_records.h"

std::string ReadBytes(const std::string& path) { return TestFolder::Read(path); }

void WriteBytes(const std::string& path, const std::string& bytes) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

std::string UserBytes(int number, const std::string& name, const std::string& login) {
  return qor::test::PackedUser(number, name, login);
}
