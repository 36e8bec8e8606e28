#include "main/support/main_test_files.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "framework/user_record.h"

std::string ReadBytes(const std::string& path) { return TestFolder::Read(path); }

void WriteBytes(const std::string& path, const std::string& bytes) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

std::string UserBytes(int number, const std::string& name, const std::string& login) {
  qor::UserRecord user;
  user.userNumber = static_cast<int16_t>(number);
  char folder[8];
  std::snprintf(folder, sizeof folder, "%03d", number);
  user.folderText = folder;
  user.name = name;
  user.loginName = login;
  return user.Pack().value();
}
