#include "main/main_app.h"

#include "framework/network_file.h"
#include "platform/clock.h"

#include <sys/stat.h>

#include <cstdio>
#include <ctime>

#include "framework/connect_args.h"
#include "framework/retry_file.h"
#include "main/daily_fortune.h"
#include "main/user_number_map.h"
#include "framework/whereabouts_record.h"
#include "platform/cp932_codec.h"
#include "platform/message_box.h"
#include "platform/network_folder.h"
#include "platform/paths.h"
#include "platform/profile_string.h"

namespace qor {
namespace {

constexpr const char* kFirstRunVersion = "0.00";
constexpr const char* kNetDirMissing =
    "ネットワークに接続されていますか？\nドライブが認識できません。\n確認して起動しなおして下さい。";

// Pads to three digits but never cuts: 7 gives "007", 1234 gives "1234".
std::string Format03d(int number) {
  char text[16];
  std::snprintf(text, sizeof text, "%03d", number);
  return text;
}

std::string OrDefault(const std::string& value, const char* fallback) {
  return value.empty() ? std::string(fallback) : value;
}

}  // namespace

bool CMainApp::InitInstance(const std::string& commandLine, const Dialogs& dialogs) {
  // The settings name also names the user settings file in the user's folder: a path
  // ends the program before it reads or writes anything.
  ConnectArgs args;
  if (!ParseConnectArgs(*FindProgram("QorMain"), commandLine, &args, "")) return false;
  iniName = args.iniName;

  if (SingleInstance::AnotherExists(kInstanceName) &&
      ReadProfileInt(kEnvironment, "ExecCheck", 0, iniName) != 0) {
    return false;
  }
  instance.Hold(kInstanceName);

  const std::string version = ReadProfileString(kEnvironment, "Version", kFirstRunVersion, iniName, 16);
  if (version != kFirstRunVersion) {
    netDir = ReadProfileString(kEnvironment, "NetDir", "", iniName, 260);
    autoLogin = ReadProfileInt(kEnvironment, "AutoLogin", 1, iniName);
    nameNumber = ReadProfileInt(kEnvironment, "NameNumber", 0, iniName);
    folderText = Format03d(nameNumber);
    WriteProfileString(kEnvironment, "Version", kCurrentVersion, iniName);
  } else {
    autoLogin = 1;
    if (!dialogs.initialSetup || !dialogs.initialSetup(*this)) return false;
    if (autoLogin == 1) {
      ReadUserSettings();
      if (dialogs.settingsSheet) dialogs.settingsSheet(*this);
    }
  }

  SetNetworkFolder(netDir);
  if (!IsDirectory(netDir)) {
    ShowMessage(netDir, kNetDirMissing, MessageButtons::kOk);
    return false;
  }
  // A number that names no user folder would leave every command without a user.
  if (autoLogin == 0 || nameNumber < 1 || nameNumber > UserNumberMap::kHighestNumber) {
    if (!dialogs.login || !dialogs.login(*this)) return false;
  }
  LoadOwnUserRecord();
  ReadUserSettings();
  if (!trayAvailable) trayIcon = false;

  passwordHolder = PasswordHolder();
  passwordHolder.ReadPasswordFile(PasswordFilePath(UserFolder()));
  if (autoLogin != 0 && ReadProfileInt(kEnvironment, "LoginCheck", 0, userSettingsPath) != 0) {
    if (!dialogs.passwordInput || !dialogs.passwordInput(*this)) return false;
  }

  ShowStartMessage();
  ShowDailyFortune();
  CreateLoginMarker();
  return true;
}

void CMainApp::ExitInstance() { instance.Release(); }

bool CMainApp::LoadOwnUserRecord() {
  ownRecord.LoadUserRecord(NetworkFilePath(netDir, NetworkFile::kUserDirectory), nameNumber);
  return true;
}

// Number and folder text must change together: UserFolder goes by folderText, ReadUserSettings by
// nameNumber.
void CMainApp::SetUserNumber(int number) {
  nameNumber = number;
  folderText = Format03d(number);
}

std::string CMainApp::UserFolder() const { return UserFolderPath(netDir, folderText); }

std::string CMainApp::FrameTitle() const { return title.empty() ? ownRecord.GetName() : title; }

void CMainApp::ReadUserSettings() {
  const std::string folder = UserFolderPath(netDir, nameNumber);
  // Without a valid user folder the settings read as defaults and nothing is written.
  userSettingsPath = folder.empty() ? std::string() : JoinPath(folder, iniName);
  const std::string& file = userSettingsPath;
  title = ReadProfileString(kEnvironment, "Title", "", file, 128);
  windowPos = ReadProfileInt(kEnvironment, "WindowPos", 1, file);
  mailPopup = ReadProfileInt(kEnvironment, "MailPopup", 1, file) != 0;
  minimize = ReadProfileInt(kEnvironment, "Minimize", 0, file) != 0;
  mailCheckSec = ReadProfileInt(kEnvironment, "MailCheckSec", 20, file);
  msgCheckSec = ReadProfileInt(kEnvironment, "MsgCheckSec", 1, file);
  chatCheckSec = ReadProfileInt(kEnvironment, "ChatCheckSec", 1, file);
  bbsCheckSec = ReadProfileInt(kEnvironment, "BbsCheckSec", 360, file);
  trayIcon = ReadProfileInt(kEnvironment, "TrayIcon", 0, file) != 0;
  startIcon = ReadProfileInt(kEnvironment, "StartIcon", 0, file) != 0;
}

void CMainApp::ShowStartMessage() {
  CRetryFile file;
  std::string text;
  // Without a start message file there is simply no box.
  if (!file.Open(NetworkFilePath(netDir, NetworkFile::kStartMessage), kModeRead | kShareDenyWrite)) return;
  file.ReadAll(&text);
  file.Close();
  ShowMessage("ＭＯＲＵＫＡ　起動メッセージ", Cp932Codec::Decode(text), MessageButtons::kOk);
}

bool CMainApp::ShowDailyFortune() {
  if (ReadProfileInt(kEnvironment, "Fortune", 0, userSettingsPath) == 0) return false;
  const std::string today = DailyFortune::DayText(Clock::LocalNow());
  if (ReadProfileString(kEnvironment, "AccessDate", "000000", userSettingsPath, 7) == today) {
    return false;
  }
  // The date is saved before the box opens, so the fortune counts as shown for today even while
  // the box is still up.
  WriteProfileString(kEnvironment, "AccessDate", today, userSettingsPath);
  ShowMessage("ＭＯＲＵＫＡ　占い", DailyFortune::Draw(), MessageButtons::kOk);
  return true;
}

bool CMainApp::CreateLoginMarker() {
  const std::string folder = UserFolder();
  if (folder.empty()) return false;
  CRetryFile marker;
  if (!marker.Open(NetworkFilePath(folder, NetworkFile::kLoginMarker), kModeCreate | kModeRead | kShareExclusive)) {
    return false;
  }
  // Its last-write time is the moment of the login, also over a marker a crash left behind.
  ::futimens(marker.Descriptor(), nullptr);
  loginMarkerCreated_ = true;
  return true;
}

void CMainApp::DeleteLoginMarker() {
  // Only a marker this run created is deleted. Clearing the flag makes a second call, such as an
  // exit after EndSession, do nothing.
  if (!loginMarkerCreated_) return;
  loginMarkerCreated_ = false;
  DeleteSharedFile(NetworkFilePath(UserFolder(), NetworkFile::kLoginMarker));
}

bool CMainApp::MarkWhereabouts(const std::string& text, int state) {
  const std::string folder = UserFolder();
  if (folder.empty()) return false;
  WhereaboutsRecord record;
  return record.UpdateWhereabouts(
      NetworkFilePath(folder, NetworkFile::kWhereabouts), [&](WhereaboutsRecord& r) {
        r.name = ownRecord.GetName();
        r.destination = text;
        r.returnHour = 0;
        r.returnMinute = 0;
        r.returnNote.clear();
        r.state = static_cast<int16_t>(state);
        r.writerToWrite = ownRecord.GetName();
      });
}

bool CMainApp::WriteStartWhereabouts() {
  if (ReadProfileInt(kEnvironment, "StartBord", 1, userSettingsPath) == 0) return false;
  // An empty StartText counts like a missing one, so the board does not get a blank destination.
  const std::string text =
      OrDefault(ReadProfileString(kEnvironment, "StartText", "在席", userSettingsPath, 41), "在席");
  return MarkWhereabouts(text, WhereaboutsRecord::kPresent);
}

void CMainApp::AskEndWhereabouts() {
  if (ReadProfileInt(kEnvironment, "EndReturn", 0, userSettingsPath) == 0) return;
  const std::string text =
      OrDefault(ReadProfileString(kEnvironment, "EndText", "帰宅", userSettingsPath, 256), "帰宅");
  const MessageAnswer answer = ShowMessage(kProductName, "行先掲示板を" + text + "にしますか？",
                                           MessageButtons::kYesNo, MessageIcon::kQuestion);
  if (answer == MessageAnswer::kYes) MarkWhereabouts(text, WhereaboutsRecord::kGoneHome);
}

// sessionEnded_ is tested after the box returns, because EndSession can set it while the box is
// open. Menu is saved only when the exit is confirmed.
bool CMainApp::ConfirmExit(bool menuShown) {
  // The session may end while the question is open: its path has done everything then.
  if (ShowMessage(kProductName, "終了しますか？", MessageButtons::kOkCancel,
                  MessageIcon::kQuestion) != MessageAnswer::kOk ||
      sessionEnded_) {
    return false;
  }
  AskEndWhereabouts();
  WriteProfileString(kEnvironment, "Menu", menuShown ? "1" : "0", userSettingsPath);
  return true;
}

void CMainApp::EndSession() {
  // Set before the whereabouts question, so a ConfirmExit still waiting for its answer finds it
  // and returns false without asking again.
  sessionEnded_ = true;
  AskEndWhereabouts();
  DeleteLoginMarker();
}

}  // namespace qor
