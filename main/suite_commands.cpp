#include "main/suite_commands.h"

#include <cstdio>
#include <ctime>

#include "framework/connect_args.h"
#include "platform/clock.h"
#include "platform/paths.h"

namespace qor {
namespace {

std::vector<std::string> FieldsOf(CommandFields fields, const SuiteUser& user) {
  switch (fields) {
    case CommandFields::kNone:
      return {};
    case CommandFields::kZeroZero:
      return {"0", "0"};
    case CommandFields::kZero:
      return {"0"};
    case CommandFields::kOwnUserToday: {
      const std::tm today = Clock::LocalNow();
      char date[40];
      std::snprintf(date, sizeof date, "%04d%02d%02d", today.tm_year + 1900, today.tm_mon + 1,
                    today.tm_mday);
      return {UserFolderText(user.userNumber), date};
    }
  }
  return {};
}

}  // namespace

const SuiteCommand* FindSuiteCommand(int id) {
  for (const SuiteCommand& command : kSuiteCommands) {
    if (command.id == id) return &command;
  }
  return nullptr;
}

std::string SuiteProgramLine(std::string_view program, const std::vector<std::string>& fields,
                             const SuiteUser& user) {
  const std::string folder = UserFolderPath(user.netDir, user.userNumber);
  if (folder.empty()) return {};
  return BuildConnectLine(program, static_cast<int>(user.mainWindow), 0, folder, user.iniName,
                          fields, user.loginName);
}

std::string SuiteCommandLine(const SuiteCommand& command, const SuiteUser& user) {
  if (command.action == CommandAction::kDialog) return {};
  return SuiteProgramLine(command.program, FieldsOf(command.fields, user), user);
}

}  // namespace qor
