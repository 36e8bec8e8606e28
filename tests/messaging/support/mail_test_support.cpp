/*
 * Builds the bytes and user records that the messaging tests write to disk, and checks what
 * programs under test hand back. Child output is read line by line to its end, and delivered mails
 * are parsed from those lines.
 */
#include "messaging/support/mail_test_support.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>

#include <gtest/gtest.h>

#include "platform/paths.h"

namespace qor::test {

// Adds 1 to each byte modulo 256: "Plan" becomes "Qmbo", and 0xFF becomes 0x00.
std::string Shifted(std::string bytes) {
  for (char& c : bytes) c = static_cast<char>(static_cast<unsigned char>(c) + 1);
  return bytes;
}

std::string CounterBytes(int16_t value) {
  return RecordBytes(2).Word(0, value).Bytes();
}

UserRecord TestUser(int number, const std::string& name) {
  UserRecord user;
  user.userNumber = static_cast<int16_t>(number);
  user.folderText = UserFolderText(number);
  user.name = name;
  user.loginName = "login" + std::to_string(number);
  return user;
}

void WriteUserDirectory(const std::string& netDir, const std::vector<UserRecord>& users) {
  std::string bytes;
  for (const UserRecord& user : users) {
    bytes += PackedUser(user.userNumber, user.name, user.loginName);
  }
  WriteBytes(netDir + "/regist.qor", bytes);
}

// Nine little-endian 16-bit words fill offsets 40 to 57, hence the minimum of 58 bytes. The year
// counts from 1900, so 124 is 2024.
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
  // mktime fills in the weekday and day of the year from the date, so the stored ones are checked
  // against this copy.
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

std::vector<std::pair<int, int>> ReadDeliveredMails(ChildProcess& sender) {
  std::vector<std::pair<int, int>> mails;
  for (const std::string& line : ReadAllLines(sender)) {
    int a = 0, b = 0;
    // "ok 5 7" gives the pair (5, 7); "ok 5" converts only one number and is reported as a
    // failure, after which reading continues.
    if (std::sscanf(line.c_str(), "ok %d %d", &a, &b) == 2) {
      mails.emplace_back(a, b);
    } else {
      ADD_FAILURE() << "the sender told: " << line;
    }
  }
  return mails;
}

}  // namespace qor::test
