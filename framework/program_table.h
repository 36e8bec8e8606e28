#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "platform/window_messages.h"
#include "framework/network_file.h"

// The twenty program files of the suite and everything in which they differ: command line,
// frame, closing of started programs and the version block. Constant data, so that the
// version block of each program file is built from it at compile time.
namespace qor {

inline constexpr std::string_view kProductName = "ＭＯＲＵＫＡ";
inline constexpr std::string_view kIdeographicSpace = "　";
inline constexpr std::string_view kLegalCopyright = "Copyright (C) ＭＯＲＵＫＡ";
inline constexpr std::string_view kProductVersion = "1, 0, 0, 0";

enum class ProgramRole : uint8_t { kMain, kChild, kUpdater };

// How the command line is taken: the main program and the updater take a settings-file name;
// a strict child refuses a line cut short after MainWindow or CallerWindow; a standalone child
// never refuses and runs in the program folder without arguments.
enum class ParseForm : uint8_t { kSettingsName, kLenient, kStrict, kStandalone };

// kStandard keeps its rectangle in the user settings; kFixedSize has no sizing border and stores
// nothing; kDefaultPosition opens where the window system puts it and stores nothing.
enum class FrameForm : uint8_t { kNone, kStandard, kFixedSize, kDefaultPosition };

// Which windows of started programs a destroyed document closes (besides the ownership test).
enum class CloseForm : uint8_t { kNone, kClassPrefix, kProcessCheck, kThreadOnly };

// The program fields that stand between IniName and LoginName.
enum class ConnectField : uint8_t {
  kComposeMode,
  kComposeNumber,
  kReceivedNumber,
  kSentNumber,
  kBoardNumber,
  kPostMode,
  kPostNumber,
  kRecipientNumber,
  kScheduleDate,
  kEditFlag,
  kScheduleNumber,
  kTargetUser,
  kEntryDate,
};

// Values derived from UserFolder (T = UserFolder with its separator).
enum DerivedValue : uint16_t {
  kDeriveNone = 0,
  kDeriveUserNumberText = 1 << 0,  // the three characters before the final separator of T
  kDeriveBoardFolder = 1 << 1,     // T without its last four characters + "bbs/"
  kDeriveBoardListPath = 1 << 2,   // board folder + "bbsttl.qor"
  kDeriveChatFolder = 1 << 3,      // T without its last four characters + "cha/"
  kDeriveMemberListPath = 1 << 4,  // T + "regist.qor"
  kDeriveListPath = 1 << 5,        // T + the program's list file
  kDeriveMessagePath = 1 << 6,     // T + "message.qor"
  kDeriveDate = 1 << 7,            // the date field as year, month, day
};

struct MinimumSize {
  int width = 0;  // 0: no minimum tracking size
  int height = 0;
};

struct ProgramInfo {
  std::string_view name;         // program file and window class
  std::string_view appClass;     // application class
  std::string_view description;  // FileDescription of the version block
  std::string_view fileVersion;  // FileVersion of the version block
  std::string_view title;        // string 57344; "" for the updater
  ProgramRole role;
  ParseForm parseForm;
  std::array<ConnectField, 3> fields;
  uint8_t fieldCount;
  uint16_t derived;
  std::string_view listFile;  // with kDeriveListPath
  bool ownRecord;             // loads the user's own UserRecord at start
  FrameForm frameForm;
  std::string_view placementSection;  // "" stores no rectangle
  MinimumSize minimumSize;
  std::array<std::uint32_t, 2> relayedMessages;  // passed on to the view; 0 ends the list
  CloseForm closeForm;
};

namespace program_table_detail {
using F = ConnectField;  // keeps the rows short
inline constexpr std::array<ProgramInfo, 20> kPrograms = {{
    {"QorMain", "CMainApp", "ＭＯＲＵＫＡ", "1, 5, 0, 0", "ＭＯＲＵＫＡ", ProgramRole::kMain,
     ParseForm::kSettingsName, {}, 0, kDeriveNone, "", false, FrameForm::kStandard, "Main",
     {}, {}, CloseForm::kClassPrefix},
    {"QorCale", "CCaleApp", "ＭＯＲＵＫＡ　カレンダー", "1, 1, 0, 0", "ＭＯＲＵＫＡ　カレンダー",
     ProgramRole::kChild, ParseForm::kLenient, {}, 0, kDeriveNone, "", true,
     FrameForm::kStandard, "Cale", {450, 380}, {WM_RELOAD_SCHEDULES, WM_RELOAD_SETTINGS},
     CloseForm::kThreadOnly},
    {"QorBbs", "CBbsApp", "ＭＯＲＵＫＡ　掲示板", "1, 2, 0, 0", "ＭＯＲＵＫＡ　掲示板",
     ProgramRole::kChild, ParseForm::kStrict, {}, 0,
     kDeriveUserNumberText | kDeriveBoardFolder | kDeriveBoardListPath, "", true,
     FrameForm::kStandard, "Bbs", {450, 380}, {WM_RELOAD_POST}, CloseForm::kClassPrefix},
    {"QorMail", "CMailApp", "ＭＯＲＵＫＡ　メール送信", "1, 1, 0, 0", "ＭＯＲＵＫＡ　メール送信",
     ProgramRole::kChild, ParseForm::kLenient, {F::kComposeMode, F::kComposeNumber}, 2,
     kDeriveNone, "", true, FrameForm::kStandard, "Mail", {450, 380}, {}, CloseForm::kNone},
    {"QorBord", "CBordApp", "ＭＯＲＵＫＡ　行先掲示板", "1, 3, 0, 0", "ＭＯＲＵＫＡ　行先掲示板",
     ProgramRole::kChild, ParseForm::kStandalone, {}, 0,
     kDeriveUserNumberText | kDeriveMemberListPath, "", true, FrameForm::kStandard, "Bord", {},
     {WM_RELOAD_SETTINGS, WM_RELOAD_WHEREABOUTS}, CloseForm::kThreadOnly},
    {"QorRList", "CRcvListApp", "ＭＯＲＵＫＡ　受信簿", "1, 2, 0, 0", "ＭＯＲＵＫＡ　受信簿",
     ProgramRole::kChild, ParseForm::kLenient, {}, 0, kDeriveListPath, NetworkFileName(NetworkFile::kReceivedList), true,
     FrameForm::kStandard, "RcvList", {100, 80}, {WM_RELOAD_RECEIVED, WM_RELOAD_SETTINGS},
     CloseForm::kProcessCheck},
    {"QorRMail", "CRcvMailApp", "ＭＯＲＵＫＡ　メール受信", "1, 3, 0, 0",
     "ＭＯＲＵＫＡ　メール受信", ProgramRole::kChild, ParseForm::kLenient, {F::kReceivedNumber},
     1, kDeriveNone, "", true, FrameForm::kStandard, "RcvMail", {450, 380},
     {WM_RELOAD_SETTINGS}, CloseForm::kProcessCheck},
    {"QorABbs", "CBbsAddApp", "ＭＯＲＵＫＡ　掲示板登録", "1, 1, 0, 0",
     "ＭＯＲＵＫＡ　掲示板登録", ProgramRole::kChild, ParseForm::kLenient,
     {F::kBoardNumber, F::kPostMode, F::kPostNumber}, 3, kDeriveBoardFolder, "", true,
     FrameForm::kDefaultPosition, "", {450, 380}, {}, CloseForm::kNone},
    {"QorSList", "CSndListApp", "ＭＯＲＵＫＡ　送信簿", "1, 0, 0, 0", "ＭＯＲＵＫＡ　送信簿",
     ProgramRole::kChild, ParseForm::kStrict, {}, 0, kDeriveListPath, NetworkFileName(NetworkFile::kSentList), true,
     FrameForm::kStandard, "SndList", {100, 80}, {WM_RELOAD_SENT, WM_RELOAD_SETTINGS},
     CloseForm::kProcessCheck},
    {"QorMsg", "CMsgApp", "ＭＯＲＵＫＡ　メッセージ送信", "1, 1, 0, 0",
     "ＭＯＲＵＫＡ　メッセージ送信", ProgramRole::kChild, ParseForm::kLenient,
     {F::kRecipientNumber}, 1, kDeriveNone, "", true, FrameForm::kStandard, "Msg", {300, 250},
     {}, CloseForm::kNone},
    {"QorMemo", "CMemoApp", "ＭＯＲＵＫＡ　手帳箱", "1, 0, 0, 0", "手帳箱", ProgramRole::kChild,
     ParseForm::kStandalone, {}, 0, kDeriveListPath, NetworkFileName(NetworkFile::kMemoList), false,
     FrameForm::kStandard, "Memo", {}, {}, CloseForm::kNone},
    {"QorChat", "CChatApp", "ＭＯＲＵＫＡ　チャット", "1, 1, 0, 0", "ＭＯＲＵＫＡ　チャット",
     ProgramRole::kChild, ParseForm::kLenient, {}, 0,
     kDeriveUserNumberText | kDeriveChatFolder, "", true, FrameForm::kStandard, "Chat",
     {250, 200}, {}, CloseForm::kThreadOnly},
    {"QorISche", "CIScheApp", "ＭＯＲＵＫＡ　スケジュール入力", "1, 0, 0, 0",
     "ＭＯＲＵＫＡ　スケジュール入力", ProgramRole::kChild, ParseForm::kLenient,
     {F::kScheduleDate, F::kEditFlag, F::kScheduleNumber}, 3,
     kDeriveBoardFolder | kDeriveDate, "", true, FrameForm::kDefaultPosition, "", {460, 380},
     {}, CloseForm::kNone},
    {"QorSMail", "CDspMailApp", "ＭＯＲＵＫＡ　送信メール", "1, 0, 0, 0",
     "ＭＯＲＵＫＡ　送信メール", ProgramRole::kChild, ParseForm::kLenient, {F::kSentNumber}, 1,
     kDeriveNone, "", true, FrameForm::kStandard, "DspMail", {450, 380}, {}, CloseForm::kNone},
    {"QorTel", "CTelMemoApp", "ＭＯＲＵＫＡ　電話メモ送信", "1, 2, 0, 0",
     "ＭＯＲＵＫＡ　電話メモ送信", ProgramRole::kChild, ParseForm::kLenient,
     {F::kRecipientNumber}, 1, kDeriveNone, "", true, FrameForm::kFixedSize, "", {}, {},
     CloseForm::kNone},
    {"QorRMsg", "CRcvMsgApp", "ＭＯＲＵＫＡ　メッセージ受信", "1, 1, 0, 0",
     "ＭＯＲＵＫＡ　メッセージ受信", ProgramRole::kChild, ParseForm::kStrict, {}, 0,
     kDeriveMessagePath, "", true, FrameForm::kStandard, "RcvMsg", {200, 150},
     {WM_READ_MESSAGE}, CloseForm::kClassPrefix},
    {"QorIBord", "CBordInputApp", "ＭＯＲＵＫＡ　行先入力", "1, 1, 0, 0", "行先入力",
     ProgramRole::kChild, ParseForm::kLenient, {F::kTargetUser, F::kEntryDate}, 2, kDeriveDate,
     "", false, FrameForm::kFixedSize, "", {}, {}, CloseForm::kNone},
    {"QorRTel", "CRcvTelMemoApp", "ＭＯＲＵＫＡ　電話メモ受信", "1, 0, 0, 0", "電話メモ受信",
     ProgramRole::kChild, ParseForm::kLenient, {F::kReceivedNumber}, 1, kDeriveNone, "", true,
     FrameForm::kFixedSize, "", {}, {}, CloseForm::kNone},
    {"QorSTel", "CDspTelMemoApp", "ＭＯＲＵＫＡ　送信電話メモ", "1, 0, 0, 0",
     "ＭＯＲＵＫＡ　送信電話メモ", ProgramRole::kChild, ParseForm::kLenient, {F::kSentNumber}, 1,
     kDeriveNone, "", true, FrameForm::kFixedSize, "", {}, {}, CloseForm::kNone},
    {"Qor", "", "ＭＯＲＵＫＡ　自動バージョンアップ", "1, 0, 0, 0", "", ProgramRole::kUpdater,
     ParseForm::kSettingsName, {}, 0, kDeriveNone, "", false, FrameForm::kNone, "", {}, {},
     CloseForm::kNone},
}};
}  // namespace program_table_detail
using program_table_detail::kPrograms;

// Index of a program in kPrograms, or kPrograms.size() when there is none of that name.
constexpr size_t ProgramIndex(std::string_view name) {
  for (size_t i = 0; i < kPrograms.size(); ++i) {
    if (kPrograms[i].name == name) return i;
  }
  return kPrograms.size();
}

// The program of that name, or nullptr.
const ProgramInfo* FindProgram(std::string_view name);

// True when the program's frame passes the message on to its view.
bool RelaysToView(const ProgramInfo& program, unsigned message);

}  // namespace qor
