#pragma once

#include <functional>
#include <string>

#include "framework/user_record.h"
#include "framework/password_holder.h"
#include "platform/single_instance.h"

// The main program's application object: the start-up steps up to the main window, the
// exit questions and the login marker. The dialogs come in as callbacks, so the sequence
// runs the same with windows or unattended.
namespace qor {

class CMainApp {
 public:
  // Each callback shows its dialog modally; true means it ended with OK.
  struct Dialogs {
    std::function<bool(CMainApp&)> initialSetup;
    std::function<void(CMainApp&)> settingsSheet;  // optional
    std::function<bool(CMainApp&)> login;
    std::function<bool(CMainApp&)> passwordInput;
  };

  static constexpr const char* kEnvironment = "Environment";
  static constexpr const char* kInstanceName = "hPrevInstance";
  static constexpr const char* kCurrentVersion = "0.41";
  static constexpr const char* kProductName = "ＭＯＲＵＫＡ";

  // The start-up from the settings-file name to the login marker. False ends the program.
  bool InitInstance(const std::string& commandLine, const Dialogs& dialogs);
  // Releases the single-instance hold.
  void ExitInstance();

  // The own record from NetDir/regist.qor with NameNumber; always true.
  bool LoadOwnUserRecord();
  // The user settings of the start into the members; builds the user settings path.
  void ReadUserSettings();
  // Sets the user number and its folder text (in memory only).
  void SetUserNumber(int number);
  std::string UserFolder() const;
  // The main window's title: the Title setting, or the user's display name without one.
  std::string FrameTitle() const;

  // The daily fortune; true when one was shown.
  bool ShowDailyFortune();

  bool CreateLoginMarker();
  void DeleteLoginMarker();

  // The whereabouts at start (StartBord, StartText): present.
  bool WriteStartWhereabouts();
  // The whereabouts question at exit when EndReturn is set; Yes writes gone home.
  void AskEndWhereabouts();

  // The close of the main window: "終了しますか？", the whereabouts question and Menu.
  // True when the window is to close (the frame then saves its placement and bars).
  bool ConfirmExit(bool menuShown);
  // The desktop session ends: only the whereabouts question, then the login marker goes
  // as at a regular exit.
  void EndSession();

  bool trayAvailable = true;  // the widget side says whether the desktop has a tray
  bool trayIcon = false;
  bool startIcon = false;
  UserRecord ownRecord;
  std::string userSettingsPath;
  PasswordHolder passwordHolder;
  int bbsCheckSec = 360;
  int chatCheckSec = 1;
  int msgCheckSec = 1;
  int mailCheckSec = 20;
  bool minimize = false;
  bool mailPopup = true;
  int windowPos = 1;
  std::string title;
  int autoLogin = 1;
  int nameNumber = 0;
  std::string folderText;
  std::string netDir;
  std::string iniName;
  SingleInstance instance;

 private:
  bool MarkWhereabouts(const std::string& text, int state);
  void ShowStartMessage();

  bool loginMarkerCreated_ = false;
  bool sessionEnded_ = false;
};

}  // namespace qor
