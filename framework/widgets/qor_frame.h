#pragma once

#include <QMainWindow>
#include <QPointer>
#include <QRect>
#include <QString>
#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>

#include "framework/program_table.h"
#include "framework/widgets/frame_menu_bar.h"
#include "platform/window_messages.h"

namespace qor {
class WindowRegistration;
}

class QAction;
class QLabel;
class QMenu;
class QStatusBar;
class QToolBar;

namespace qor {
class CQorView;

// The main window of every program: tool bar, status bar and view, its placement in the user
// settings and its bar state in <Program>.ini of the machine settings.
class CQorFrame : public QMainWindow {
  Q_OBJECT
 public:
  // settingsPath: the user settings file ("" reads defaults and writes nothing).
  CQorFrame(const qor::ProgramInfo& program, std::string settingsPath,
             QWidget* parent = nullptr);
  ~CQorFrame() override;

  // OnCreate: bars, standard commands, bar state. False: the program does not start.
  bool Create();

  // Puts the view into the frame; the frame owns it.
  void SetView(QWidget* view);
  QWidget* View() const { return view_; }
  CQorView* ViewHooks() const { return hooks_; }

  // The view's OnInitialUpdate, once: UpdateView runs it now; UpdateViewAfterPaint once the
  // shown frame has painted (a frame that gets no paint, minimised or hidden, at once). A
  // message, a command or a close that comes before it runs it first, so each finds the view
  // as it always has.
  void UpdateView();
  void UpdateViewAfterPaint();
  bool ViewUpdated() const { return viewUpdated_ || !hooks_; }

  QToolBar* ToolBar() const { return toolBar_; }

  // Replaces the menu bar with the menus of the table, in its order; a command the frame
  // lacks is left out. Until then the bar holds 表示 and ﾍﾙﾌﾟ.
  void BuildMenus(std::span<const FrameMenuLine> lines);
  // The bar's menus by name; nullptr where the bar has none of that name.
  QMenu* Menu(FrameMenu menu) const { return menus_[static_cast<size_t>(menu)]; }
  QMenu* FileMenu() const { return Menu(FrameMenu::kFile); }
  QMenu* EditMenu() const { return Menu(FrameMenu::kEdit); }
  QMenu* ViewMenu() const { return Menu(FrameMenu::kView); }
  QMenu* HelpMenu() const { return Menu(FrameMenu::kHelp); }

  // The frame's command of that id (AddCommand, KeepCommand), or nullptr.
  QAction* Action(int id) const;
  // A new action with the command id, owned by the frame (found by Action and RunCommand).
  QAction* AddCommand(int id, const QString& text);
  // An action made elsewhere (a bar's toggle, a menu's item) as the frame's command of that id,
  // which becomes its objectName. While the first action of an id lives, it is the one found.
  QAction* KeepCommand(int id, QAction* action);
  // Runs the command as WM_COMMAND would; false when the frame has no such command.
  bool RunCommand(int id);

  // The print button of a view that has nothing to print: on the tool bar before about, greyed.
  void AddIdlePrintButton();

  // F6 and Shift+F6 move the focus to the next and the previous pane of the view: its lists
  // and text areas, in the order of the focus chain.
  void BindPaneKeys();
  void MoveToPane(bool next);

  // A message posted to the frame (the window registry delivers it here): SC_CLOSE closes,
  // WM_COMMAND runs the command, the program's notifications go to the view. A frame with
  // system-menu commands of its own takes WM_SYSCOMMAND first.
  virtual void HandleWindowMessage(unsigned message, int64_t wParam, int64_t lParam);

  // The document title part of the caption ("<doc> - <title>"; the title alone when empty).
  void SetDocumentTitle(const QString& title);

  // The normal (restored) rectangle as Left, Top, Right, Bottom into the placement section.
  void SaveWindowPlacement();
  // The rectangle the placement settings give (Left/Top/Right/Bottom; 0, 0, 550, 450).
  QRect StoredPlacement() const;

  // Shows the frame as QOR_SHOW asks (minimised, maximised or normal); not once it closed.
  void ShowAsRequested();
  // Its next close stores neither placement nor bar state (the desktop session ends).
  void KeepSettingsOnClose() { savesOnClose_ = false; }
  // The frame ran its close (it may have, before it was ever shown).
  bool IsClosed() const { return closing_; }

  const qor::ProgramInfo& Program() const { return program_; }

  // The frame's handle in the window registry (what CallerWindow carries); 0 without a bus.
  qor::WindowHandle Handle() const;

 signals:
  // The frame has closed (placement and bar state saved).
  void closed();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void OnRelayToView(unsigned message);
  void LoadBarState();
  void SaveBarState();
  void UpdateCaption();
  // Once the frame is known (at the latest when the window is on screen), sizes the client
  // area so that the whole window takes the stored rectangle; once, when first shown restored.
  void FitPlacement();
  // The normal rectangle (the whole window's) follows the window while it is shown neither
  // minimised nor maximised, once its client area was fitted to the stored rectangle.
  void TrackNormalPlacement();
  bool ShownNormal() const;

  const qor::ProgramInfo& program_;
  std::unique_ptr<qor::WindowRegistration> registration_;
  std::string settingsPath_;
  std::string barStatePath_;
  QString documentTitle_;
  QRect normalPlacement_;
  QWidget* view_ = nullptr;
  CQorView* hooks_ = nullptr;
  QToolBar* toolBar_ = nullptr;
  std::array<QMenu*, kFrameMenuCount> menus_{};
  std::unordered_map<int, QPointer<QAction>> commands_;
  bool closing_ = false;
  bool savesOnClose_ = true;
  bool placementFitted_ = false;
  bool watchesWindow_ = false;
  bool viewUpdated_ = false;
  bool awaitingPaint_ = false;
};

}  // namespace qor
