#pragma once

#include <array>
#include <string>
#include <string_view>

// The names of the files and folders the suite keeps in the network folder and in the user
// folders (the item files of a user folder are ItemFile, messaging/common/item_store.h). Every
// name is a string literal, so a name's data() is terminated where a char constant is wanted.
namespace qor {

enum class NetworkFile {
  // In the network folder.
  kUserDirectory,  // regist.qor: every registered user (also a board's member list)
  kNumberMap,      // count.qor: the user numbers handed out
  kStartMessage,   // info.txt
  kUpdateList,     // file.txt
  kBoardFolder,    // bbs
  kBoardList,      // bbsttl.qor, in the board folder
  kChatFolder,     // cha
  kDestinationList,  // dest.qor: the common destinations (a user folder keeps its own)
  // In a user folder.
  kPasswordFile,   // qor.qor
  kLoginMarker,    // login.qor
  kWhereabouts,    // bord.qor
  kShownUsers,     // regist.qor: the users shown on the whereabouts board
  kMessage,        // message.qor
  kReceivedList,   // rcvlst.qor
  kSentList,       // sndlst.qor
  kMemoList,       // memolst.qor
};

namespace network_file_detail {

struct Entry {
  NetworkFile file;
  std::string_view name;
};

inline constexpr std::array<Entry, 16> kNames = {{
    {NetworkFile::kUserDirectory, "regist.qor"},
    {NetworkFile::kNumberMap, "count.qor"},
    {NetworkFile::kStartMessage, "info.txt"},
    {NetworkFile::kUpdateList, "file.txt"},
    {NetworkFile::kBoardFolder, "bbs"},
    {NetworkFile::kBoardList, "bbsttl.qor"},
    {NetworkFile::kChatFolder, "cha"},
    {NetworkFile::kDestinationList, "dest.qor"},
    {NetworkFile::kPasswordFile, "qor.qor"},
    {NetworkFile::kLoginMarker, "login.qor"},
    {NetworkFile::kWhereabouts, "bord.qor"},
    {NetworkFile::kShownUsers, "regist.qor"},
    {NetworkFile::kMessage, "message.qor"},
    {NetworkFile::kReceivedList, "rcvlst.qor"},
    {NetworkFile::kSentList, "sndlst.qor"},
    {NetworkFile::kMemoList, "memolst.qor"},
}};

}  // namespace network_file_detail

constexpr std::string_view NetworkFileName(NetworkFile file) {
  for (const auto& entry : network_file_detail::kNames) {
    if (entry.file == file) return entry.name;
  }
  return {};
}

// The file in folder (JoinPath).
std::string NetworkFilePath(const std::string& folder, NetworkFile file);

}  // namespace qor
