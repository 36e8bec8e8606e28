#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "framework/program_table.h"

// The fields of the QorConnect command line and the values derived from them.
namespace qor {

inline constexpr std::string_view kConnectKeyword = "QorConnect";

// A YYYYMMDD field taken apart (0 where digits are missing).
struct ConnectDate {
  int year = 0;
  int month = 0;
  int day = 0;
  bool operator==(const ConnectDate&) const = default;
};

struct ConnectArgs {
  bool connected = false;   // the keyword matched
  bool standalone = false;  // QorBord / QorMemo started without arguments
  int mainWindow = 0;
  int callerWindow = 0;
  std::string userFolder;  // NetDir/NNN with "/" appended; "" when the line left it unset or empty
  std::string iniName;
  // Program fields.
  int composeMode = 0;
  int composeNumber = 0;
  int receivedNumber = 0;
  int sentNumber = 0;
  int boardNumber = 0;
  int postMode = 0;
  int postNumber = 0;
  int recipientNumber = 0;
  std::string scheduleDate;
  int editFlag = 0;
  int scheduleNumber = 0;
  std::string targetUser;
  std::string entryDate;
  std::string loginName;
  // Derived values.
  std::string userNumberText;
  std::string boardFolder;
  std::string boardListPath;
  std::string chatFolder;
  std::string memberListPath;
  std::string listPath;
  std::string messagePath;
  ConnectDate date;  // ScheduleDate or EntryDate
  bool operator==(const ConnectArgs&) const = default;

  // The user settings file: UserFolder + IniName, the bare IniName when running standalone,
  // and "" (defaults, nothing written) when the line left the folder or the name unset.
  std::string UserSettingsPath() const;
  // The folder that holds UserFolder ("" when unset or standalone).
  std::string NetworkFolder() const;
  // The machine settings file: the bare IniName ("" when unset).
  std::string MachineSettingsPath() const { return iniName; }
};

// Fills args from the command-line text (everything after the program name). False when the
// program must not run: also, for every program, a UserFolder that is not an absolute path
// ending in a three-digit folder, or an IniName that is not a bare file name.
// kSettingsName programs take the text as the settings-file name.
// programFolder is where a standalone program runs (without its separator).
bool ParseConnectArgs(const ProgramInfo& program, std::string_view commandLine,
                      ConnectArgs* args, std::string_view programFolder);

// The decimal value of the leading digits (none: 0), as the suite converts number fields.
int LeadingDecimal(std::string_view text);

// YYYYMMDD taken apart: year = first four characters, month = next two, day = the two after.
ConnectDate ParseConnectDate(std::string_view text);

// A starter's command line: "<program> QorConnect <main> <caller> <folder> <ini> [fields ]<login>".
// userFolder may carry its trailing separator; it is passed without.
std::string BuildConnectLine(std::string_view program, int mainWindow, int callerWindow,
                             std::string_view userFolder, std::string_view iniName,
                             const std::vector<std::string>& programFields,
                             std::string_view loginName);

// The path of the user directory regist.qor beside the user's folder, and the own user number
// (from the user number text where the program derives it, else the folder's last three
// characters). Empty path when UserFolder is unset.
std::string OwnUserDirectoryPath(const ConnectArgs& args);
int OwnUserNumber(const ConnectArgs& args);

}  // namespace qor
