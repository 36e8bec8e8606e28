#pragma once

#include <fcntl.h>
#include <sys/stat.h>

#include <ctime>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "framework/connect_args.h"
#include "framework/program_table.h"
#include "platform/cp932_codec.h"
#include "platform/network_folder.h"
#include "support/record_bytes.h"
#include "support/temp_folder.h"
#include "support/user_records.h"

// A network folder for the whereabouts tests: a user directory, user folders, records and
// day files with chosen last-write times. Record bytes are built by hand here.
namespace qor::test {

// The CP932 form of a test text (inputs only: expected bytes are written out in the tests).
inline std::string Sjis(const std::string& utf8) { return Cp932Codec::Encode(utf8).value(); }

// Whereabouts record offsets, from the record layout.
namespace wb {
inline constexpr size_t kName = 0, kDestination = 21, kReturnHour = 75, kReturnMinute = 76,
                        kWriter = 78, kEntryYears = 100, kEntryMonth = 102, kArrivalHour = 112,
                        kArrivalMinute = 113, kLeavingHour = 115, kLeavingMinute = 116,
                        kNote = 128, kState = 254;
}  // namespace wb

// A record with a name, a destination and a state, plus any further bytes.
inline std::string WhereaboutsBytes(const std::string& name, const std::string& destination,
                                    int state,
                                    std::vector<std::pair<size_t, std::string>> more = {}) {
  more.insert(more.begin(), {{wb::kName, Sjis(name)},
                             {wb::kDestination, Sjis(destination)},
                             {wb::kState, Le16({state})}});
  return Bytes(256, more);
}

inline std::string ByteAt(int value) { return std::string(1, static_cast<char>(value)); }

inline void SetLastWriteTime(const std::string& path, std::time_t moment) {
  const timespec times[2] = {{moment, 0}, {moment, 0}};
  utimensat(AT_FDCWD, path.c_str(), times, 0);
}

inline std::time_t LastWriteTime(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 ? st.st_mtim.tv_sec : 0;
}

// The folder is the running program's network folder while the object lives, as a program
// sets it from its command line.
class WhereaboutsNet {
 public:
  WhereaboutsNet() { SetNetworkFolder(net_.Path()); }
  ~WhereaboutsNet() { SetNetworkFolder(""); }
  WhereaboutsNet(const WhereaboutsNet&) = delete;
  WhereaboutsNet& operator=(const WhereaboutsNet&) = delete;

  const std::string& Path() const { return net_.Path(); }
  std::string Folder(int user) const { return net_ / UserFolderName(user); }
  std::string Bord(int user) const { return Folder(user) + "/bord.qor"; }
  std::string DayFile(int user, const std::string& date) const {
    return Folder(user) + "/DST/" + date + ".qor";
  }

  // The user directory NetDir/regist.qor, and a displayed-users list in a user's folder.
  void WriteDirectory(const std::vector<std::pair<int, std::string>>& users) const {
    net_.Write("regist.qor", Packed(users));
  }
  void WriteDisplayedUsers(int owner, const std::vector<std::pair<int, std::string>>& users) const {
    net_.Write(UserFolderName(owner) + "/regist.qor", Packed(users));
  }

  std::string Write(const std::string& path, const std::string& bytes, std::time_t written) const {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    net_.Write(path.substr(net_.Path().size() + 1), bytes);
    SetLastWriteTime(path, written);
    return path;
  }

  // The parsed command line of a program started for user with the given program fields.
  ConnectArgs Args(const char* program, int user, const std::vector<std::string>& fields,
                   int mainWindow = 0) const {
    std::string line = BuildConnectLine(program, mainWindow, 0, Folder(user), "qor.ini", fields,
                                        "login" + std::to_string(user));
    line = line.substr(line.find(' ') + 1);
    ConnectArgs args;
    ParseConnectArgs(*FindProgram(program), line, &args, "/nonexistent");
    return args;
  }

 private:
  static std::string UserFolderName(int user) {
    char name[8];
    std::snprintf(name, sizeof name, "%03d", user);
    return name;
  }
  static std::string Packed(const std::vector<std::pair<int, std::string>>& users) {
    std::string bytes;
    for (const auto& [number, name] : users) bytes += PackedUser(number, name, "login");
    return bytes;
  }

  TempFolder net_;
};

}  // namespace qor::test
