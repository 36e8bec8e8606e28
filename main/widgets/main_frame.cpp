#include "main/widgets/main_frame.h"

#include <QAction>
#include <QCloseEvent>
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <span>

#include "framework/command_ids.h"
#include "framework/widgets/program_icon.h"
#include "framework/widgets/version_list_dlg.h"
#include "main/main_app.h"
#include "main/suite_commands.h"
#include "main/user_program_start.h"
#include "main/widgets/connection_list_dialog.h"
#include "main/widgets/menu_sheet.h"
#include "main/widgets/password_change_dialog.h"
#include "main/widgets/qor_main_doc.h"
#include "platform/cp932_codec.h"
#include "platform/profile_string.h"
#include "platform/widgets/modal_dialog.h"

namespace qor {
namespace {

// One line of a menu: a command (id > 0), the start of a popup (kPopup), its end (kEnd)
// or a separator (kSeparator). Captions as the menus hold them: "(", byte 1E, the access
// letter, byte 1F and a kana letter, ")"; QtMenuText turns them into Qt's form.
struct MenuLine {
  int id;
  // Null for ends and separators, which show no text.
  const char* caption;
};
constexpr int kPopup = 0;
constexpr int kEnd = -1;
constexpr int kSeparator = -2;

// Menu 128, the menu bar.
constexpr MenuLine kMenuBar[] = {
    {kPopup, "ｵﾌﾟｼｮﾝ(\x1EO\x1Fｵ)"},
    {kIdConnectionList, "接続名一覧(\x1E" "C\x1Fｺ)..."},
    {kIdSettings, "環境設定(\x1E" "E\x1Fｶ)..."},
    {kIdMenuSettings, "メニュー設定(\x1EM\x1Fﾒ)..."},
    {kIdPasswordChange, "パスワード変更(\x1EP\x1Fﾊ)..."},
    {kIdDestinations, "行先登録(\x1E" "D\x1Fｲ)..."},
    {kSeparator, nullptr},
    {kIdAppExit, "ＭＯＲＵＫＡの終了(&X)"},
    {kSeparator, nullptr},
    {kIdHelpFinder, "ﾄﾋﾟｯｸの検索(&H)"},
    {kSeparator, nullptr},
    {kIdAppAbout, "ﾊﾞｰｼﾞｮﾝ情報 (&A)..."},
    {kEnd, nullptr},
    {kPopup, "送受信(\x1ES\x1Fｿ)"},
    {kIdMail, "メール(\x1EM\x1Fﾒ)..."},
    {kIdTelMemo, "電話メモ(\x1ET\x1Fﾃ)..."},
    {kIdMessage, "メッセージ(\x1ES\x1Fｾ)..."},
    {kIdSentList, "送信簿(\x1EL\x1Fﾘ)..."},
    {kSeparator, nullptr},
    {kIdReceivedList, "受信簿(\x1EL\x1Fﾘ)..."},
    {kEnd, nullptr},
    {kPopup, "掲示板(\x1E" "B\x1Fｹ)"},
    {kIdWhereaboutsBoard, "行先掲示板(\x1EI\x1Fｲ)..."},
    {kIdBoard, "掲示板(\x1EO\x1Fｵ)..."},
    {kEnd, nullptr},
    {kPopup, "その他(\x1E" "E\x1Fｿ)"},
    {kIdChat, "チャット(\x1E" "C\x1Fﾁ)..."},
    {kIdMemo, "メモ(\x1EM\x1Fﾒ)"},
    {kIdCalendar, "ｶﾚﾝﾀﾞｰ(\x1E" "C\x1Fｶ)"},
    {kSeparator, nullptr},
    {kIdViewToolBar, "ﾂｰﾙ ﾊﾞｰ(&T)"},
    {kIdViewStatusBar, "ｽﾃｰﾀｽ ﾊﾞｰ(&S)"},
    {kEnd, nullptr},
};

// The six popups of menu 181 that the system menu repeats.
constexpr MenuLine kTrayPopups[] = {
    {kPopup, "ｵﾌﾟｼｮﾝ(\x1EO\x1Fｵ)"},
    {kIdConnectionList, "接続名一覧(\x1E" "C\x1Fｺ)..."},
    {kIdSettings, "環境設定(\x1E" "E\x1Fｶ)..."},
    {kIdMenuSettings, "メニュー設定(&M)..."},
    {kIdPasswordChange, "パスワード変更(\x1EP\x1Fﾊ)..."},
    {kIdDestinations, "行先登録(\x1E" "D\x1Fｲ)..."},
    {kEnd, nullptr},
    {kPopup, "送受信(&S)"},
    {kIdMail, "メール(&M)..."},
    {kIdTelMemo, "電話メモ(&T)..."},
    {kIdMessage, "メッセージ(&S)..."},
    {kIdSentList, "送信簿(&L)..."},
    {kSeparator, nullptr},
    {kIdReceivedList, "受信簿(\x1EL\x1Fﾘ)..."},
    {kEnd, nullptr},
    {kPopup, "お話し(\x1ET\x1Fﾄ)"},
    {kIdChat, "チャット(\x1E" "C\x1Fﾁ)..."},
    {kEnd, nullptr},
    {kPopup, "掲示板(\x1E" "B\x1Fｹ)"},
    {kIdWhereaboutsBoard, "行先掲示板(\x1EI\x1Fｲ)..."},
    {kIdBoard, "掲示板(\x1EO\x1Fｵ)..."},
    {kEnd, nullptr},
    {kPopup, "その他(\x1E" "E\x1Fｿ)"},
    {kIdMemo, "メモ(\x1EI\x1Fｲ)..."},
    {kIdCalendar, "カレンダー(\x1E" "C\x1Fｶ)..."},
    {kEnd, nullptr},
    {kPopup, "ﾍﾙﾌﾟ(\x1EH)"},
    {kIdAppAbout, "ﾊﾞｰｼﾞｮﾝ情報 (\x1E" "A)..."},
    {kEnd, nullptr},
};

// The literal is split because a hex escape takes every hex digit that follows: unsplit, the A
// would become part of the escape.
constexpr const char* kProgramPopup = "登録(\x1E" "A)";
constexpr const char* kMenuBarToggleCaption = "メニュー(\x1EM)";
constexpr size_t kTrayTipBytes = 63;

// The access letter after byte 1E becomes Qt's "&" form; byte 1F and its kana go.
QString QtMenuText(const char* caption) {
  const QString text = QString::fromUtf8(caption);
  // In "(", 1E, "O", 1F, "ｵ", ")" the 1E gives "&", the O is copied and 1F is dropped with its
  // kana, leaving "(&O)". A caption that already holds "&X" passes unchanged.
  QString out;
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text[i] == QChar(0x1E)) {
      out += QLatin1Char('&');
    } else if (text[i] == QChar(0x1F)) {
      ++i;  // the kana letter is for the input method, not shown
    } else {
      out += text[i];
    }
  }
  return out;
}

// Appends the lines to root; each popup becomes a sub-menu. Lines outside a popup are
// popups themselves.
template <class Root, class AddItem>
void AppendMenuLines(Root* root, std::span<const MenuLine> lines, const AddItem& addItem) {
  // The popups still open, innermost last. The lines must be balanced and start with a popup,
  // since back() and pop_back() on an empty vector are undefined.
  std::vector<QMenu*> open;
  for (const MenuLine& line : lines) {
    if (line.id == kPopup) {
      const QString text = QtMenuText(line.caption);
      open.push_back(open.empty() ? root->addMenu(text) : open.back()->addMenu(text));
    } else if (line.id == kEnd) {
      open.pop_back();
    } else if (line.id == kSeparator) {
      open.back()->addSeparator();
    } else {
      addItem(open.back(), line.id, line.caption);
    }
  }
}

// Icon 128, and 129 with the mail mark.
QIcon TrayIconImage(bool mail) { return QIcon(QPixmap::fromImage(ProgramIconImage(32, mail))); }

}  // namespace

CMainFrame::CMainFrame(CMainApp& app, CQorMainDoc& document)
    : CQorFrame(*FindProgram("QorMain"), app.userSettingsPath), app_(app), document_(document) {
  Create();
  SetDocumentTitle(QString::fromStdString(app.FrameTitle()));

  QAction* connections = AddCommand(kIdConnectionList, "接続名一覧...");
  connect(connections, &QAction::triggered, this, [this] {
    ConnectionListDialog dialog(app_.netDir, this);
    ExecModalDialog(dialog);
  });
  QAction* password = AddCommand(kIdPasswordChange, "パスワード変更...");
  connect(password, &QAction::triggered, this, [this] {
    PasswordChangeDialog dialog(app_, this);
    ExecModalDialog(dialog);
  });
  QAction* menuSettings = AddCommand(kIdMenuSettings, "メニュー設定...");
  connect(menuSettings, &QAction::triggered, this, [this] {
    CMenuSheet sheet(document_, this);
    ExecModalDialog(sheet);
  });
  connect(&document_, &CQorMainDoc::entriesChanged, this, [this] { FillProgramMenu(); });
  if (QAction* about = Action(kIdAppAbout)) {
    connect(about, &QAction::triggered, this, [this] {
      CVersionListDlg dialog(Program(), this);
      dialog.RunModal();
    });
  }
  // The settings sheet and the destination registration; the view runs them.
  AddCommand(kIdSettings, "環境設定...");
  AddCommand(kIdDestinations, "行先登録...");
  // The launcher's commands; the view runs them.
  for (const SuiteCommand& command : kSuiteCommands) {
    if (Action(command.id)) continue;
    QAction* action = AddCommand(command.id, QString::fromUtf8(command.menuText.data(),
                                                               command.menuText.size()));
    if (command.action == CommandAction::kDialog) action->setEnabled(false);
  }
  if (QAction* exit = Action(kIdAppExit)) exit->setText(QtMenuText("ＭＯＲＵＫＡの終了(&X)"));

  BuildSystemMenu();
  if (ReadProfileInt(CMainApp::kEnvironment, "Menu", 1, app.userSettingsPath) == 0) {
    menuBar()->hide();
    if (QAction* toggle = Action(kMenuBarToggle)) toggle->setChecked(false);
  }
  app_.WriteStartWhereabouts();
  if (app_.trayIcon) AddTrayIcon();
}

CMainFrame::~CMainFrame() {
  RemoveTrayIcon();
  // Covers a frame that is destroyed without having been closed; after a normal close this is a
  // second call.
  app_.DeleteLoginMarker();
}

// The command's enabled state is read once, here. An item made while its command is disabled gets
// no connection and stays grey even if the command is enabled later.
void CMainFrame::AddCommandItem(QMenu* menu, int id, const char* caption) {
  auto* item = menu->addAction(QtMenuText(caption));
  QAction* command = Action(id);
  if (!command || !command->isEnabled()) {
    item->setEnabled(false);
    return;
  }
  if (command->isCheckable()) {
    item->setCheckable(true);
    item->setChecked(command->isChecked());
    // Several menus can hold an item for the same command; following its toggled signal keeps
    // their ticks alike.
    connect(command, &QAction::toggled, item, &QAction::setChecked);
  }
  connect(item, &QAction::triggered, this, [this, id] { RunCommand(id); });
}

void CMainFrame::BuildMenuBar() {
  BuildMenus({});  // the shared frame's 表示 and ﾍﾙﾌﾟ go; this frame's menus are its own
  AppendMenuLines(menuBar(), kMenuBar,
                  [this](QMenu* menu, int id, const char* caption) { AddCommandItem(menu, id, caption); });
}

void CMainFrame::BuildSystemMenu() {
  systemMenu_ = new QMenu(QStringLiteral("ｼｽﾃﾑ"), this);
  systemMenu_->setObjectName(QStringLiteral("SystemMenu"));
  systemMenu_->addSeparator();
  AppendMenuLines(systemMenu_, kTrayPopups,
                  [this](QMenu* menu, int id, const char* caption) { AddCommandItem(menu, id, caption); });
  QAction* toggle = AddCommand(kMenuBarToggle, QtMenuText(kMenuBarToggleCaption));
  toggle->setCheckable(true);
  toggle->setChecked(true);
  // Bound to triggered, not toggled: OnSysCommand calls setChecked itself, and the resulting
  // toggled signal would send it round again.
  connect(toggle, &QAction::triggered, this, [this] { OnSysCommand(kMenuBarToggle); });
  // The command itself goes into the menu, not a copy, so its tick needs no syncing.
  systemMenu_->addAction(toggle);

  // Without a system menu on every desktop: a tool-bar button and Alt+Space open it.
  auto* button = new QToolButton(this);
  button->setObjectName(QStringLiteral("SystemMenuButton"));
  button->setText(QStringLiteral("ｼｽﾃﾑ"));
  button->setMenu(systemMenu_);
  button->setPopupMode(QToolButton::InstantPopup);
  // value(0) gives null for an empty tool bar, and insertWidget then appends the button.
  ToolBar()->insertWidget(ToolBar()->actions().value(0), button);
  auto* shortcut = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_Space), this);
  connect(shortcut, &QShortcut::activated, this,
          [this] { systemMenu_->popup(mapToGlobal(QPoint(0, 0))); });

  BuildMenuBar();
}

void CMainFrame::BuildProgramMenus() {
  if (trayMenu_) return;  // built once, at the view's first update
  trayMenu_ = new QMenu(QStringLiteral("TRAY"), this);
  trayMenu_->setObjectName(QStringLiteral("TrayMenu"));
  AddCommandItem(trayMenu_, kIdAppExit, "ＭＯＲＵＫＡの終了(&X)");
  trayMenu_->addSeparator();
  AppendMenuLines(trayMenu_, kTrayPopups,
                  [this](QMenu* menu, int id, const char* caption) { AddCommandItem(menu, id, caption); });
  trayMenu_->addSeparator();
  systemMenu_->addSeparator();
  programMenu_ = new QMenu(QtMenuText(kProgramPopup), this);
  programMenu_->setObjectName(QStringLiteral("ProgramMenu"));
  trayMenu_->addMenu(programMenu_);
  systemMenu_->addMenu(programMenu_);
  FillProgramMenu();
  if (tray_) tray_->setContextMenu(trayMenu_);
}

void CMainFrame::FillProgramMenu() {
  if (!programMenu_) return;  // not built before the view's first update
  programMenu_->clear();
  auto& map = document_.ProgramMenuMap();
  map.clear();
  const LauncherEntryList& entries = document_.Entries();
  int n = 0;
  for (int i = 0; i < entries.GetSize(); ++i) {
    const LauncherEntry& entry = entries.GetAt(i);
    if (entry.kind != LauncherEntry::kProgram) continue;
    const int id = kFirstProgramItem + n++;
    QAction* item = KeepCommand(id, programMenu_->addAction(QString::fromStdString(entry.title)));
    map[id] = i;
    connect(item, &QAction::triggered, this, [this, id] { OnSysCommand(id); });
  }
}

bool CMainFrame::OnSysCommand(int id) {
  if ((id >= kIdBoard && id <= kIdWhereaboutsEntry) || id == kIdAppAbout) {
    // As if chosen from the menu bar, once this message has been handled.
    QTimer::singleShot(0, this, [this, id] { RunCommand(id); });
    return true;
  }
  if (id == kMenuBarToggle) {
    const bool shown = !menuBar()->isVisibleTo(this);
    menuBar()->setVisible(shown);
    if (QAction* toggle = Action(kMenuBarToggle)) toggle->setChecked(shown);
    return true;
  }
  if (const LauncherEntry* entry = document_.ProgramEntryOfMenuItem(id)) {
    StartProgramEntry(entry->programPath);
    return true;
  }
  return id >= kFirstProgramItem && id <= kLastTrayProgramItem;  // a stale item does nothing
}

void CMainFrame::StartProgramEntry(const std::string& path) {
  StartUserProgram(path);
  // With a tray icon shown, changeEvent then hides the minimised window as well.
  if (app_.minimize) showMinimized();
}

void CMainFrame::HandleWindowMessage(unsigned message, int64_t wParam, int64_t lParam) {
  // Only the comparison uses the masked value. OnSysCommand gets wParam whole, because ids such as
  // 32770 and 32771 differ in their low bits.
  if (message == WM_SYSCOMMAND && (wParam & kSysCommandMask) != SC_CLOSE &&
      OnSysCommand(static_cast<int>(wParam))) {
    return;
  }
  CQorFrame::HandleWindowMessage(message, wParam, lParam);
}

bool CMainFrame::AddTrayIcon() {
  if (tray_) return true;
  if (!QSystemTrayIcon::isSystemTrayAvailable()) return false;
  tray_ = new QSystemTrayIcon(TrayIconImage(mailMark_), this);
  tray_->setObjectName(QStringLiteral("128"));
  // Still null when the constructor calls this; BuildProgramMenus attaches the menu later.
  if (trayMenu_) tray_->setContextMenu(trayMenu_);
  connect(tray_, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason why) {
    if (why != QSystemTrayIcon::Trigger) return;  // the right button opens the context menu
    showNormal();
    raise();
    activateWindow();
  });
  // Called for the tool tip; the icon image already matches mailMark_.
  SetTrayMailIcon(mailMark_);
  tray_->show();
  return tray_->isVisible();
}

void CMainFrame::RemoveTrayIcon() {
  delete tray_;
  // Lets AddTrayIcon create a new icon and makes a second removal harmless.
  tray_ = nullptr;
}

bool CMainFrame::HasTrayIcon() const { return tray_ && tray_->isVisible(); }

// Changes the title and the remembered state but not the tray. SetTrayMailIcon takes its tip from
// the window title, so it should be called after this.
void CMainFrame::ShowMailMark(bool on) {
  mailMark_ = on;
  SetDocumentTitle(document_.Title() + (on ? QString::fromUtf8(kMailMark) : QString()));
}

void CMainFrame::SetTrayMailIcon(bool on) {
  if (!tray_) return;
  tray_->setIcon(TrayIconImage(on));
  const std::optional<std::string> tip = Cp932Codec::Encode(windowTitle().toStdString());
  // The limit counts CP932 bytes, not characters, so the title is cut in encoded form and then
  // decoded. A title without a CP932 form is used whole.
  tray_->setToolTip(tip ? QString::fromStdString(Cp932Codec::Decode(Cp932Codec::CutBytes(*tip, kTrayTipBytes)))
                        : windowTitle());
}

void CMainFrame::EndSession() {
  // Must be set before close(), which runs closeEvent before it returns.
  sessionEnding_ = true;
  KeepSettingsOnClose();
  close();
}

void CMainFrame::changeEvent(QEvent* event) {
  CQorFrame::changeEvent(event);
  // Only while the tray icon is really shown: otherwise the window could not come back.
  if (event->type() == QEvent::WindowStateChange && isMinimized() && app_.trayIcon &&
      HasTrayIcon()) {
    // Hiding waits until the state change has been handled. The window may have been restored by
    // then, so its state is tested again.
    QTimer::singleShot(0, this, [this] {
      if (isMinimized()) hide();
    });
  }
}

void CMainFrame::closeEvent(QCloseEvent* event) {
  // Whether the bar is shown in the frame, also while the frame itself is hidden.
  if (!IsClosed() && !sessionEnding_ && !app_.ConfirmExit(menuBar()->isVisibleTo(this))) {
    event->ignore();
    return;
  }
  // Placement and bar state are saved by the shared frame, after the questions.
  CQorFrame::closeEvent(event);
  // The view goes with the window: from here on this user is no longer logged in.
  app_.DeleteLoginMarker();
}

}  // namespace qor
