#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/window_messages.h"

// The launcher view's menu commands: which program each one starts, with which program
// fields, and what happens when a copy that the main program started already runs.
namespace qor {

inline constexpr int kIdReadMessage = 112;
inline constexpr int kIdBoard = 32770;
inline constexpr int kIdPasswordChange = 32771;
inline constexpr int kIdDestinations = 32772;
inline constexpr int kIdMessage = 32773;
inline constexpr int kIdSettings = 32774;
inline constexpr int kIdWhereaboutsBoard = 32775;
inline constexpr int kIdTelMemo = 32776;
inline constexpr int kIdConnectionList = 32777;
inline constexpr int kIdMenuSettings = 32778;
inline constexpr int kIdReceivedList = 32779;
inline constexpr int kIdChat = 32780;
inline constexpr int kIdSentList = 32781;
inline constexpr int kIdMail = 32782;
inline constexpr int kIdMemo = 32783;
inline constexpr int kIdCalendar = 32784;
inline constexpr int kIdWhereaboutsEntry = 32785;

enum class CommandAction : uint8_t {
  kStartNew,         // always a new process
  kActivateOrStart,  // a running copy is brought to the front, else a new one starts
  kDialog,           // a dialog or sheet of the main program; nothing is started
};

// The program fields a command puts between IniName and LoginName.
enum class CommandFields : uint8_t {
  kNone,
  kZeroZero,      // "0 0": the composer's new mail
  kZero,          // "0": no recipient chosen
  kOwnUserToday,  // "%03d %04d%02d%02d": the own user number and today's date
};

struct SuiteCommand {
  int id;
  std::string_view menuText;  // "" where the menu has no item
  std::string_view program;   // "" for a dialog
  CommandFields fields;
  CommandAction action;
  std::uint32_t notification;  // posted to the running copy that was brought to the front
  bool clearsMailMarks;        // the title and tray mail marks go, whether it started or not
};

inline constexpr std::array<SuiteCommand, 17> kSuiteCommands = {{
    {kIdMail, "メール", "QorMail", CommandFields::kZeroZero, CommandAction::kStartNew, 0, false},
    {kIdTelMemo, "電話メモ", "QorTel", CommandFields::kZero, CommandAction::kStartNew, 0, false},
    {kIdMessage, "メッセージ", "QorMsg", CommandFields::kZero, CommandAction::kStartNew, 0, false},
    {kIdSentList, "送信簿", "QorSList", CommandFields::kNone, CommandAction::kActivateOrStart, 0,
     false},
    {kIdReceivedList, "受信簿", "QorRList", CommandFields::kNone, CommandAction::kActivateOrStart,
     WM_RELOAD_RECEIVED, true},
    {kIdReadMessage, "", "QorRMsg", CommandFields::kNone, CommandAction::kActivateOrStart,
     WM_READ_MESSAGE, false},
    {kIdWhereaboutsBoard, "行先掲示板", "QorBord", CommandFields::kNone,
     CommandAction::kActivateOrStart, 0, false},
    {kIdBoard, "掲示板", "QorBbs", CommandFields::kNone, CommandAction::kActivateOrStart, 0, false},
    {kIdChat, "チャット", "QorChat", CommandFields::kNone, CommandAction::kActivateOrStart, 0,
     false},
    {kIdMemo, "メモ", "QorMemo", CommandFields::kNone, CommandAction::kActivateOrStart, 0, false},
    {kIdCalendar, "ｶﾚﾝﾀﾞｰ", "QorCale", CommandFields::kNone, CommandAction::kActivateOrStart, 0,
     false},
    {kIdWhereaboutsEntry, "", "QorIBord", CommandFields::kOwnUserToday,
     CommandAction::kActivateOrStart, 0, false},
    {kIdDestinations, "行先登録", "", CommandFields::kNone, CommandAction::kDialog, 0, false},
    {kIdPasswordChange, "パスワード変更", "", CommandFields::kNone, CommandAction::kDialog, 0,
     false},
    {kIdConnectionList, "接続名一覧", "", CommandFields::kNone, CommandAction::kDialog, 0, false},
    {kIdMenuSettings, "メニュー設定", "", CommandFields::kNone, CommandAction::kDialog, 0, false},
    {kIdSettings, "環境設定", "", CommandFields::kNone, CommandAction::kDialog, 0, false},
}};

// The command of that id, or nullptr.
const SuiteCommand* FindSuiteCommand(int id);

// What a started program is told of the user and of the main program.
struct SuiteUser {
  WindowHandle mainWindow = 0;  // the main program's own frame: MainWindow
  std::string netDir;
  int userNumber = 0;  // names the user folder NetDir/%03d
  std::string iniName;
  std::string loginName;
};

// "<program> QorConnect <main> 0 <NetDir/NNN> <IniName> [fields ]<LoginName>": the line of
// StartSuiteProgram. "" when the user has no folder (no NetDir or a number outside 0..999).
std::string SuiteProgramLine(std::string_view program, const std::vector<std::string>& fields,
                             const SuiteUser& user);

// The line that the command starts, with today's date from the clock where it takes one;
// "" for a dialog command.
std::string SuiteCommandLine(const SuiteCommand& command, const SuiteUser& user);

}  // namespace qor
