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

// One row of the program table. Rows name their fields (designated initializers, in this
// order); a field a row leaves out has the value given here.
struct ProgramInfo {
  std::string_view name;         // program file and window class
  std::string_view description;  // FileDescription of the version block
  std::string_view fileVersion;  // FileVersion of the version block
  std::string_view title;        // string 57344; "" for the updater
  ProgramRole role = ProgramRole::kChild;
  ParseForm parseForm = ParseForm::kLenient;
  std::array<ConnectField, 3> fields = {};
  uint8_t fieldCount = 0;
  uint16_t derived = kDeriveNone;
  std::string_view listFile = {};  // with kDeriveListPath
  bool ownRecord = false;          // loads the user's own UserRecord at start
  FrameForm frameForm = FrameForm::kNone;
  std::string_view placementSection = {};  // "" stores no rectangle
  MinimumSize minimumSize = {};
  std::array<std::uint32_t, 3> relayedMessages = {};  // passed on to the view; 0 ends the list
  CloseForm closeForm = CloseForm::kNone;
  bool fillAfterPaint = false;  // the view loads its contents after the frame's first paint
  bool sentSide = false;  // a viewer of the sent items rather than the received ones
};

namespace program_table_detail {
using F = ConnectField;  // keeps the rows short
inline constexpr std::array<ProgramInfo, 20> kPrograms = {{
    {
      .name = "QorMain", .description = "ＭＯＲＵＫＡ",
      .fileVersion = "1, 5, 0, 0", .title = "ＭＯＲＵＫＡ", .role = ProgramRole::kMain,
      .parseForm = ParseForm::kSettingsName, .frameForm = FrameForm::kStandard,
      .placementSection = "Main",
      .relayedMessages = {WM_RELOAD_SCHEDULES, WM_RELOAD_SENT, WM_RELOAD_WHEREABOUTS},
      .closeForm = CloseForm::kClassPrefix, .fillAfterPaint = true
    },
    {
      .name = "QorCale", .description = "ＭＯＲＵＫＡ　カレンダー",
      .fileVersion = "1, 1, 0, 0", .title = "ＭＯＲＵＫＡ　カレンダー", .role = ProgramRole::kChild,
      .parseForm = ParseForm::kLenient, .ownRecord = true, .frameForm = FrameForm::kStandard,
      .placementSection = "Cale", .minimumSize = {450, 380},
      .relayedMessages = {WM_RELOAD_SCHEDULES, WM_RELOAD_SETTINGS},
      .closeForm = CloseForm::kThreadOnly
    },
    {
      .name = "QorBbs", .description = "ＭＯＲＵＫＡ　掲示板",
      .fileVersion = "1, 2, 0, 0", .title = "ＭＯＲＵＫＡ　掲示板", .role = ProgramRole::kChild,
      .parseForm = ParseForm::kStrict,
      .derived = kDeriveUserNumberText | kDeriveBoardFolder | kDeriveBoardListPath,
      .ownRecord = true, .frameForm = FrameForm::kStandard, .placementSection = "Bbs",
      .minimumSize = {450, 380}, .relayedMessages = {WM_RELOAD_POST},
      .closeForm = CloseForm::kClassPrefix, .fillAfterPaint = true
    },
    {
      .name = "QorMail", .description = "ＭＯＲＵＫＡ　メール送信",
      .fileVersion = "1, 1, 0, 0", .title = "ＭＯＲＵＫＡ　メール送信", .role = ProgramRole::kChild,
      .parseForm = ParseForm::kLenient, .fields = {F::kComposeMode, F::kComposeNumber},
      .fieldCount = 2, .ownRecord = true, .frameForm = FrameForm::kStandard,
      .placementSection = "Mail", .minimumSize = {450, 380}
    },
    {
      .name = "QorBord", .description = "ＭＯＲＵＫＡ　行先掲示板",
      .fileVersion = "1, 3, 0, 0", .title = "ＭＯＲＵＫＡ　行先掲示板", .role = ProgramRole::kChild,
      .parseForm = ParseForm::kStandalone,
      .derived = kDeriveUserNumberText | kDeriveMemberListPath, .ownRecord = true,
      .frameForm = FrameForm::kStandard, .placementSection = "Bord",
      .relayedMessages = {WM_RELOAD_SETTINGS, WM_RELOAD_WHEREABOUTS},
      .closeForm = CloseForm::kThreadOnly, .fillAfterPaint = true
    },
    {
      .name = "QorRList", .description = "ＭＯＲＵＫＡ　受信簿",
      .fileVersion = "1, 2, 0, 0", .title = "ＭＯＲＵＫＡ　受信簿", .role = ProgramRole::kChild,
      .parseForm = ParseForm::kLenient, .derived = kDeriveListPath,
      .listFile = NetworkFileName(NetworkFile::kReceivedList), .ownRecord = true,
      .frameForm = FrameForm::kStandard, .placementSection = "RcvList", .minimumSize = {100, 80},
      .relayedMessages = {WM_RELOAD_RECEIVED, WM_RELOAD_SETTINGS},
      .closeForm = CloseForm::kProcessCheck, .fillAfterPaint = true
    },
    {
      .name = "QorRMail", .description = "ＭＯＲＵＫＡ　メール受信",
      .fileVersion = "1, 3, 0, 0", .title = "ＭＯＲＵＫＡ　メール受信", .role = ProgramRole::kChild,
      .parseForm = ParseForm::kLenient, .fields = {F::kReceivedNumber}, .fieldCount = 1,
      .ownRecord = true, .frameForm = FrameForm::kStandard, .placementSection = "RcvMail",
      .minimumSize = {450, 380}, .relayedMessages = {WM_RELOAD_SETTINGS},
      .closeForm = CloseForm::kProcessCheck
    },
    {
      .name = "QorABbs", .description = "ＭＯＲＵＫＡ　掲示板登録",
      .fileVersion = "1, 1, 0, 0", .title = "ＭＯＲＵＫＡ　掲示板登録", .role = ProgramRole::kChild,
      .parseForm = ParseForm::kLenient, .fields = {F::kBoardNumber, F::kPostMode, F::kPostNumber},
      .fieldCount = 3, .derived = kDeriveBoardFolder, .ownRecord = true,
      .frameForm = FrameForm::kDefaultPosition, .minimumSize = {450, 380}
    },
    {
      .name = "QorSList", .description = "ＭＯＲＵＫＡ　送信簿",
      .fileVersion = "1, 0, 0, 0", .title = "ＭＯＲＵＫＡ　送信簿", .role = ProgramRole::kChild,
      .parseForm = ParseForm::kStrict, .derived = kDeriveListPath,
      .listFile = NetworkFileName(NetworkFile::kSentList), .ownRecord = true,
      .frameForm = FrameForm::kStandard, .placementSection = "SndList", .minimumSize = {100, 80},
      .relayedMessages = {WM_RELOAD_SENT, WM_RELOAD_SETTINGS},
      .closeForm = CloseForm::kProcessCheck, .fillAfterPaint = true
    },
    {
      .name = "QorMsg", .description = "ＭＯＲＵＫＡ　メッセージ送信",
      .fileVersion = "1, 1, 0, 0", .title = "ＭＯＲＵＫＡ　メッセージ送信", .role = ProgramRole::kChild,
      .parseForm = ParseForm::kLenient, .fields = {F::kRecipientNumber}, .fieldCount = 1,
      .ownRecord = true, .frameForm = FrameForm::kStandard, .placementSection = "Msg",
      .minimumSize = {300, 250}
    },
    {
      .name = "QorMemo", .description = "ＭＯＲＵＫＡ　手帳箱",
      .fileVersion = "1, 0, 0, 0", .title = "手帳箱", .role = ProgramRole::kChild,
      .parseForm = ParseForm::kStandalone, .derived = kDeriveListPath,
      .listFile = NetworkFileName(NetworkFile::kMemoList), .frameForm = FrameForm::kStandard,
      .placementSection = "Memo", .fillAfterPaint = true
    },
    {
      .name = "QorChat", .description = "ＭＯＲＵＫＡ　チャット",
      .fileVersion = "1, 1, 0, 0", .title = "ＭＯＲＵＫＡ　チャット", .role = ProgramRole::kChild,
      .parseForm = ParseForm::kLenient, .derived = kDeriveUserNumberText | kDeriveChatFolder,
      .ownRecord = true, .frameForm = FrameForm::kStandard, .placementSection = "Chat",
      .minimumSize = {250, 200}, .closeForm = CloseForm::kThreadOnly
    },
    {
      .name = "QorISche", .description = "ＭＯＲＵＫＡ　スケジュール入力",
      .fileVersion = "1, 0, 0, 0", .title = "ＭＯＲＵＫＡ　スケジュール入力", .role = ProgramRole::kChild,
      .parseForm = ParseForm::kLenient,
      .fields = {F::kScheduleDate, F::kEditFlag, F::kScheduleNumber}, .fieldCount = 3,
      .derived = kDeriveBoardFolder | kDeriveDate, .ownRecord = true,
      .frameForm = FrameForm::kDefaultPosition, .minimumSize = {460, 380}
    },
    {
      .name = "QorSMail", .description = "ＭＯＲＵＫＡ　送信メール",
      .fileVersion = "1, 0, 0, 0", .title = "ＭＯＲＵＫＡ　送信メール", .role = ProgramRole::kChild,
      .parseForm = ParseForm::kLenient, .fields = {F::kSentNumber}, .fieldCount = 1,
      .ownRecord = true, .frameForm = FrameForm::kStandard, .placementSection = "DspMail",
      .minimumSize = {450, 380}, .sentSide = true
    },
    {
      .name = "QorTel", .description = "ＭＯＲＵＫＡ　電話メモ送信",
      .fileVersion = "1, 2, 0, 0", .title = "ＭＯＲＵＫＡ　電話メモ送信", .role = ProgramRole::kChild,
      .parseForm = ParseForm::kLenient, .fields = {F::kRecipientNumber}, .fieldCount = 1,
      .ownRecord = true, .frameForm = FrameForm::kFixedSize
    },
    {
      .name = "QorRMsg", .description = "ＭＯＲＵＫＡ　メッセージ受信",
      .fileVersion = "1, 1, 0, 0", .title = "ＭＯＲＵＫＡ　メッセージ受信", .role = ProgramRole::kChild,
      .parseForm = ParseForm::kStrict, .derived = kDeriveMessagePath, .ownRecord = true,
      .frameForm = FrameForm::kStandard, .placementSection = "RcvMsg", .minimumSize = {200, 150},
      .relayedMessages = {WM_READ_MESSAGE}, .closeForm = CloseForm::kClassPrefix
    },
    {
      .name = "QorIBord", .description = "ＭＯＲＵＫＡ　行先入力",
      .fileVersion = "1, 1, 0, 0", .title = "行先入力", .role = ProgramRole::kChild,
      .parseForm = ParseForm::kLenient, .fields = {F::kTargetUser, F::kEntryDate},
      .fieldCount = 2, .derived = kDeriveDate, .frameForm = FrameForm::kFixedSize
    },
    {
      .name = "QorRTel", .description = "ＭＯＲＵＫＡ　電話メモ受信",
      .fileVersion = "1, 0, 0, 0", .title = "電話メモ受信", .role = ProgramRole::kChild,
      .parseForm = ParseForm::kLenient, .fields = {F::kReceivedNumber}, .fieldCount = 1,
      .ownRecord = true, .frameForm = FrameForm::kFixedSize
    },
    {
      .name = "QorSTel", .description = "ＭＯＲＵＫＡ　送信電話メモ",
      .fileVersion = "1, 0, 0, 0", .title = "ＭＯＲＵＫＡ　送信電話メモ", .role = ProgramRole::kChild,
      .parseForm = ParseForm::kLenient, .fields = {F::kSentNumber}, .fieldCount = 1,
      .ownRecord = true, .frameForm = FrameForm::kFixedSize, .sentSide = true
    },
    {
      .name = "Qor", .description = "ＭＯＲＵＫＡ　自動バージョンアップ",
      .fileVersion = "1, 0, 0, 0", .title = "", .role = ProgramRole::kUpdater,
      .parseForm = ParseForm::kSettingsName
    },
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
