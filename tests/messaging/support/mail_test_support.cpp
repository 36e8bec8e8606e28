#include "messaging/support/mail_test_support.h"

#include "platform/paths.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

namespace qor::test {

std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

bool Exists(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0;
}

std::vector<std::string> ListFolder(const std::string& path) {
  std::vector<std::string> names;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(path, error)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

unsigned FileMode(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

std::string Shifted(std::string bytes) {
  for (char& c : bytes) c = static_cast<char>(static_cast<unsigned char>(c) + 1);
  return bytes;
}

std::string CounterBytes(int16_t value) {
  return RecordBytes(2).Word(0, value).Bytes();
}

RecordBytes& RecordBytes::Byte(size_t offset, int value) {
  bytes_.at(offset) = static_cast<char>(value & 0xFF);
  return *this;
}

RecordBytes& RecordBytes::Word(size_t offset, int value) {
  Byte(offset, value);
  return Byte(offset + 1, value >> 8);
}

RecordBytes& RecordBytes::Text(size_t offset, const std::string& bytes) {
  bytes_.replace(offset, bytes.size(), bytes);
  return *this;
}

UserRecord TestUser(int number, const std::string& name) {
  UserRecord user;
  user.userNumber = static_cast<int16_t>(number);
  user.folderText = UserFolderText(number);
  user.name = name;
  user.loginName = "login" + std::to_string(number);
  return user;
}

std::string UserRecordBytes(int number, const std::string& name, const std::string& login) {
  char folder[16];
  std::snprintf(folder, sizeof folder, "%03d", number);
  return RecordBytes(64).Text(0, name).Text(21, folder).Word(26, number).Text(28, login).Bytes();
}

void WriteUserDirectory(const std::string& netDir, const std::vector<UserRecord>& users) {
  std::string bytes;
  for (const UserRecord& user : users) {
    bytes += UserRecordBytes(user.userNumber, user.name, user.loginName);
  }
  WriteBytes(netDir + "/regist.qor", bytes);
}

void ExpectRecentStoredTime(const std::string& record) {
  ASSERT_GE(record.size(), 58u);
  auto word = [&](size_t offset) {
    return static_cast<int16_t>(static_cast<unsigned char>(record[offset]) |
                                static_cast<unsigned char>(record[offset + 1]) << 8);
  };
  std::tm stored{};
  stored.tm_sec = word(40);
  stored.tm_min = word(42);
  stored.tm_hour = word(44);
  stored.tm_mday = word(46);
  stored.tm_mon = word(48);
  stored.tm_year = word(50);
  stored.tm_isdst = -1;
  std::tm copy = stored;
  const std::time_t when = std::mktime(&copy);
  const std::time_t now = std::time(nullptr);
  EXPECT_LE(std::abs(static_cast<long>(now - when)), 60L) << "written time not now";
  EXPECT_EQ(word(52), copy.tm_wday);
  EXPECT_EQ(word(54), copy.tm_yday);
  EXPECT_TRUE(word(56) == 0 || word(56) == 1);
}

std::string TestProgram(const std::string& name) {
  return std::string(QOR_TEST_BIN_DIR) + "/qor_" + name;
}

std::vector<std::string> ReadAllLines(ChildProcess& child) {
  std::vector<std::string> lines;
  while (std::optional<std::string> line = child.ReadLine()) lines.push_back(*line);
  return lines;
}

}  // namespace qor::test
