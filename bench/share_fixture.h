#pragma once

#include <fcntl.h>
#include <sys/stat.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>

#include "framework/list_record.h"
#include "framework/user_record.h"
#include "platform/paths.h"

// Pieces of the benchmarks' network folders.
namespace qor::bench {

// Replaces the file with bytes, its folders made first.
inline void WriteFile(const std::string& path, const std::string& bytes) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Item or post n of a list, from one of 40 peers.
inline qor::ListRecord ListItem(int n) {
  qor::ListRecord item;
  item.state = 1;
  item.kind = 2;
  item.type = 2;
  item.peerNumber = static_cast<int16_t>(n % 40 + 1);
  item.peerName = "送信者" + std::to_string(n % 40 + 1);
  item.numberA = item.numberB = static_cast<int16_t>(n);
  item.title = "会議室の予約について " + std::to_string(n);
  item.writtenTime = {2025, 4, 1, 9, 15, 30, 2, 90, 0};
  return item;
}

// User n of the user directory; user 1 is yamada.
inline qor::UserRecord RegisteredUser(int n) {
  qor::UserRecord user;
  user.userNumber = static_cast<int16_t>(n);
  user.folderText = qor::UserFolderText(n);
  user.name = n == 1 ? "山田太郎" : "利用者" + std::to_string(n);
  user.loginName = n == 1 ? "yamada" : "user" + std::to_string(n);
  return user;
}

// Every file under root an hour old, as on a share at rest: a check finds them settled.
inline void SettleFiles(const std::string& root) {
  const timespec times[2] = {{0, UTIME_OMIT}, {std::time(nullptr) - 3600, 0}};
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
    if (entry.is_regular_file()) utimensat(AT_FDCWD, entry.path().c_str(), times, 0);
  }
}

}  // namespace qor::bench
