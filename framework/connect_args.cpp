#include "framework/connect_args.h"

#include <algorithm>

#include "framework/network_file.h"
#include "platform/paths.h"

namespace qor {
namespace {

std::string Name(NetworkFile file) { return std::string(NetworkFileName(file)); }

// Where each program field lands: a number or a text member.
struct FieldSlot {
  int ConnectArgs::*number;
  std::string ConnectArgs::*text;
};

constexpr FieldSlot kFieldSlots[] = {
    {&ConnectArgs::composeMode, nullptr},    {&ConnectArgs::composeNumber, nullptr},
    {&ConnectArgs::receivedNumber, nullptr}, {&ConnectArgs::sentNumber, nullptr},
    {&ConnectArgs::boardNumber, nullptr},    {&ConnectArgs::postMode, nullptr},
    {&ConnectArgs::postNumber, nullptr},     {&ConnectArgs::recipientNumber, nullptr},
    {nullptr, &ConnectArgs::scheduleDate},   {&ConnectArgs::editFlag, nullptr},
    {&ConnectArgs::scheduleNumber, nullptr}, {nullptr, &ConnectArgs::targetUser},
    {nullptr, &ConnectArgs::entryDate},
};

// T without its last n characters (none left when T is shorter).
std::string DropLast(const std::string& text, size_t n) {
  return text.substr(0, text.size() > n ? text.size() - n : 0);
}

// The three characters before the final separator of T (fewer when T is shorter).
std::string UserNumberTextOf(const std::string& folder) {
  std::string without = DropLast(folder, 1);
  return without.substr(without.size() > 3 ? without.size() - 3 : 0);
}

void DeriveFromUserFolder(const ProgramInfo& program, ConnectArgs* args) {
  const std::string& t = args->userFolder;
  if (program.derived & kDeriveUserNumberText) args->userNumberText = UserNumberTextOf(t);
  if (program.derived & (kDeriveBoardFolder | kDeriveBoardListPath)) {
    args->boardFolder = DropLast(t, 4) + Name(NetworkFile::kBoardFolder) + "/";
  }
  if (program.derived & kDeriveBoardListPath) {
    args->boardListPath = args->boardFolder + Name(NetworkFile::kBoardList);
  }
  if (program.derived & kDeriveChatFolder) {
    args->chatFolder = DropLast(t, 4) + Name(NetworkFile::kChatFolder) + "/";
  }
  if (program.derived & kDeriveMemberListPath) {
    args->memberListPath = t + Name(NetworkFile::kShownUsers);
  }
  if (program.derived & kDeriveListPath) args->listPath = t + std::string(program.listFile);
  if (program.derived & kDeriveMessagePath) args->messagePath = t + Name(NetworkFile::kMessage);
}

void DeriveDate(const ProgramInfo& program, ConnectArgs* args) {
  if (!(program.derived & kDeriveDate)) return;
  args->date = ParseConnectDate(args->scheduleDate.empty() ? args->entryDate : args->scheduleDate);
}

// Takes the text up to the next blank and drops the blank; false when no blank follows.
bool TakeField(std::string_view* rest, std::string_view* field) {
  size_t blank = rest->find(' ');
  if (blank == std::string_view::npos) return false;
  *field = rest->substr(0, blank);
  rest->remove_prefix(blank + 1);
  return true;
}

// A line whose folder or settings name is not what a starter of the suite passes.
bool Refuse(ConnectArgs* args) {
  *args = ConnectArgs();
  return false;
}

void RunStandalone(const ProgramInfo& program, ConnectArgs* args, std::string_view folder) {
  args->standalone = true;
  args->userFolder = std::string(folder) + "/";
  args->iniName = std::string(program.name) + ".ini";
  DeriveFromUserFolder(program, args);
}

}  // namespace

std::string ConnectArgs::UserSettingsPath() const {
  if (standalone) return iniName;
  if (userFolder.empty() || iniName.empty()) return {};
  return userFolder + iniName;
}

int LeadingDecimal(std::string_view text) {
  long long value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') break;
    value = value * 10 + (c - '0');
    if (value > 0x7fffffff) value = 0x7fffffff;
  }
  return static_cast<int>(value);
}

ConnectDate ParseConnectDate(std::string_view text) {
  auto part = [&](size_t from, size_t count) {
    return from < text.size() ? LeadingDecimal(text.substr(from, count)) : 0;
  };
  return {part(0, 4), part(4, 2), part(6, 2)};
}

bool ParseConnectArgs(const ProgramInfo& program, std::string_view line, ConnectArgs* args,
                      std::string_view programFolder) {
  *args = ConnectArgs();
  if (program.parseForm == ParseForm::kSettingsName) {
    // The name of a settings file, never a path: it also names the user settings file
    // inside the user's folder.
    if (!line.empty() && !IsBareFileName(line)) return false;
    args->iniName = line.empty() ? "qor.ini" : std::string(line);
    return true;
  }
  const bool standalone = program.parseForm == ParseForm::kStandalone;
  if (line.empty()) {
    if (!standalone) return false;
    RunStandalone(program, args, programFolder);
    return true;
  }
  if (line.size() < kConnectKeyword.size() || line.substr(0, kConnectKeyword.size()) != kConnectKeyword) {
    return standalone;
  }
  args->connected = true;
  // The keyword and the one character after it, whatever it is.
  std::string_view rest = line.substr(std::min(line.size(), kConnectKeyword.size() + 1));
  const bool strict = program.parseForm == ParseForm::kStrict;

  std::string_view field;
  if (!TakeField(&rest, &field)) return !strict;
  args->mainWindow = LeadingDecimal(field);
  if (!TakeField(&rest, &field)) return !strict;
  args->callerWindow = LeadingDecimal(field);
  if (!TakeField(&rest, &field)) return true;
  // An empty folder stays unset: "/" and the folders derived from it would name the root
  // or the current folder.
  if (!field.empty()) {
    // Every file of the program is named from it: anything but a user folder ends the
    // program before it writes anything, whatever its form of the line.
    if (!IsUserFolderPath(field)) return Refuse(args);
    args->userFolder = std::string(field) + "/";
    DeriveFromUserFolder(program, args);
  }
  if (!TakeField(&rest, &field)) return true;
  if (!field.empty() && !IsBareFileName(field)) return Refuse(args);
  args->iniName = std::string(field);
  for (size_t i = 0; i < program.fieldCount; ++i) {
    if (!TakeField(&rest, &field)) {
      DeriveDate(program, args);
      return true;
    }
    const FieldSlot& slot = kFieldSlots[static_cast<size_t>(program.fields[i])];
    if (slot.number) {
      args->*slot.number = LeadingDecimal(field);
    } else {
      args->*slot.text = std::string(field);
    }
  }
  DeriveDate(program, args);
  size_t blank = rest.find(' ');
  args->loginName = std::string(blank == std::string_view::npos ? rest : rest.substr(0, blank));
  return true;
}

std::string BuildConnectLine(std::string_view program, int mainWindow, int callerWindow,
                             std::string_view userFolder, std::string_view iniName,
                             const std::vector<std::string>& programFields,
                             std::string_view loginName) {
  if (!userFolder.empty() && userFolder.back() == '/') userFolder.remove_suffix(1);
  std::string line(program);
  line += " ";
  line += kConnectKeyword;
  line += " " + std::to_string(mainWindow) + " " + std::to_string(callerWindow) + " ";
  line += userFolder;
  line += " ";
  line += iniName;
  line += " ";
  for (const std::string& field : programFields) line += field + " ";
  line += loginName;
  return line;
}

std::string ConnectArgs::NetworkFolder() const {
  if (standalone || userFolder.empty()) return {};
  return FolderOf(userFolder.substr(0, userFolder.size() - 1));
}

std::string OwnUserDirectoryPath(const ConnectArgs& args) {
  if (args.userFolder.empty()) return {};
  std::string folder = DropLast(args.userFolder, 1);
  size_t cut = folder.rfind('/');
  return (cut == std::string::npos ? std::string() : folder.substr(0, cut + 1)) +
         Name(NetworkFile::kUserDirectory);
}

int OwnUserNumber(const ConnectArgs& args) {
  if (!args.userNumberText.empty()) return LeadingDecimal(args.userNumberText);
  return LeadingDecimal(UserNumberTextOf(args.userFolder));
}

}  // namespace qor
