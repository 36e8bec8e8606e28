#pragma once

#include <QString>

#include "framework/widgets/qor_frame.h"

class QMenu;
class QSystemTrayIcon;

// The main program's frame: the shared frame in section Main, whose close first asks the
// exit questions. Every command of the suite stands in three places: the menu bar (which
// the user can hide), the system-menu copy (reachable from the tool bar and with Alt+Space,
// and carrying メニュー, which brings a hidden menu bar back) and, with TrayIcon on, the
// tray icon's menu. The last two end with the launcher's program entries.
namespace qor {

class CMainApp;
class CQorMainDoc;

class CMainFrame : public CQorFrame {
  Q_OBJECT

 public:
  static constexpr int kMenuBarToggle = 32786;
  static constexpr int kFirstProgramItem = 5000;
  static constexpr int kLastTrayProgramItem = 5100;
  static constexpr const char* kMailMark = "　メール";

  CMainFrame(CMainApp& app, CQorMainDoc& document);
  ~CMainFrame() override;

  // The desktop session ends: the frame closes without the exit questions and stores
  // neither Menu nor placement nor bar state.
  void EndSession();

  // WM_SYSCOMMAND with the suite's ids first, then the shared frame's handling.
  void HandleWindowMessage(unsigned message, int64_t wParam, int64_t lParam) override;
  // A command of the system menu; false when it is none of the frame's (the framework's).
  bool OnSysCommand(int id);

  // The program popups of the system and tray menus, from the launcher's program entries;
  // refilled whenever the entries change, so an item always starts the entry it names.
  void BuildProgramMenus();
  // The tray icon; false when the desktop shows none.
  bool AddTrayIcon();
  void RemoveTrayIcon();
  bool HasTrayIcon() const;

  // The window text with or without "　メール", and the tray icon's mail mark and tip.
  void ShowMailMark(bool on);
  void SetTrayMailIcon(bool on);
  bool MailMarkShown() const { return mailMark_; }

  // Starts a program entry's path; minimises the frame afterwards when Minimize is set.
  void StartProgramEntry(const std::string& path);

  QMenu* SystemMenu() const { return systemMenu_; }
  QMenu* TrayMenu() const { return trayMenu_; }

 protected:
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void BuildMenuBar();
  void BuildSystemMenu();
  // A menu item that runs the frame's command of that id (disabled while it is).
  void AddCommandItem(QMenu* menu, int id, const char* caption);
  void FillProgramMenu();

  CMainApp& app_;
  CQorMainDoc& document_;
  QMenu* systemMenu_ = nullptr;
  QMenu* trayMenu_ = nullptr;
  QMenu* programMenu_ = nullptr;
  QSystemTrayIcon* tray_ = nullptr;
  bool sessionEnding_ = false;
  bool mailMark_ = false;
};

}  // namespace qor
