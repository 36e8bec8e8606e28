#include "framework/widgets/qor_frame.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QIcon>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QWhatsThis>
#include <QWindow>

#include "framework/command_ids.h"
#include "framework/widgets/program_icon.h"
#include "framework/widgets/qor_view.h"
#include "platform/profile_string.h"
#include "platform/program_starter.h"
#include "platform/settings_file_cache.h"
#include "platform/widgets/frame_window_binding.h"
#include "platform/window_registration.h"

namespace qor {

namespace {

constexpr const char* kBarSection = "Bar";
constexpr const char* kUntitled = "無題";

// A window the window system never exposes gets no paint: its view is updated after this.
constexpr int kLatestViewUpdateMs = 500;

// Status-bar indicator panes after the text pane: kana, caps lock, num lock, scroll lock.
constexpr int kIndicatorIds[] = {59153, 59137, 59138, 59139};

struct ShowValue {
  int value;
  Qt::WindowState state;
};
// Start values that need a special state; a value not listed gives an ordinary show(). For
// example, 3 opens the window maximized.
constexpr ShowValue kShowValues[] = {
    {2, Qt::WindowMinimized},           // SW_SHOWMINIMIZED
    {3, Qt::WindowMaximized},           // SW_SHOWMAXIMIZED
    {qor::SW_MINIMIZE, Qt::WindowMinimized},
    {7, Qt::WindowMinimized},           // SW_SHOWMINNOACTIVE
    {11, Qt::WindowMinimized},          // SW_FORCEMINIMIZE
};

// The part of a stored rectangle that must lie on a screen for the window to be reached.
constexpr int kMinimumOnScreen = 40;

// A rectangle left on a screen that is no longer there comes back to the primary screen's
// corner, at most as large as that screen.
QRect OntoAScreen(QRect rect) {
  for (const QScreen* screen : QGuiApplication::screens()) {
    const QRect shown = screen->availableGeometry().intersected(rect);
    if (shown.width() >= kMinimumOnScreen && shown.height() >= kMinimumOnScreen) return rect;
  }
  const QScreen* primary = QGuiApplication::primaryScreen();
  if (!primary) return rect;
  const QRect area = primary->availableGeometry();
  rect.setSize(rect.size().boundedTo(area.size()));
  rect.moveTopLeft(area.topLeft());
  return rect;
}

}  // namespace

CQorFrame::CQorFrame(const qor::ProgramInfo& program, std::string settingsPath, QWidget* parent)
    : QMainWindow(parent),
      program_(program),
      settingsPath_(std::move(settingsPath)),
      barStatePath_(std::string(program.name) + ".ini"),
      documentTitle_(kUntitled) {
  setObjectName(QString::fromUtf8(program.name.data(), program.name.size()));
  setWindowIcon(QIcon(QPixmap::fromImage(ProgramIconImage(32))));
  if (program.minimumSize.width > 0) {
    setMinimumSize(program.minimumSize.width, program.minimumSize.height);
  }
  switch (program.frameForm) {
    case qor::FrameForm::kStandard: {
      // The stored rectangle is the whole window's, frame included; the client area gets
      // what the frame leaves once the window manager has framed it (FitPlacement).
      normalPlacement_ = OntoAScreen(StoredPlacement());
      move(normalPlacement_.topLeft());
      resize(normalPlacement_.size());
      break;
    }
    case qor::FrameForm::kFixedSize:
      setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                     Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
      layout()->setSizeConstraint(QLayout::SetFixedSize);
      break;
    case qor::FrameForm::kDefaultPosition:
    case qor::FrameForm::kNone:
      break;
  }
  UpdateCaption();
  // Registered once the window's first costs are paid: the bus connects meanwhile
  // (SessionBusOpening), and its name requests are answered while the frame is built.
  registration_ = std::make_unique<qor::WindowRegistration>(std::string(program.name));
  qor::BindFrameWindow(*this, *registration_);
  connect(registration_.get(), &qor::WindowRegistration::commandReceived, this, [this](quint32 id) {
    UpdateView();
    RunCommand(static_cast<int>(id));
  });
  connect(registration_.get(), &qor::WindowRegistration::messageReceived, this,
          [this](quint32 message, qint64 wParam, qint64 lParam) {
            UpdateView();
            HandleWindowMessage(message, wParam, lParam);
          });
}

CQorFrame::~CQorFrame() = default;

qor::WindowHandle CQorFrame::Handle() const { return registration_->Handle(); }

// Right and Bottom are stored as the edge just past the window, so Left 100 and Right 650 give a
// width of 550. With nothing stored the window is 550 x 450 at the origin.
QRect CQorFrame::StoredPlacement() const {
  const std::string section(program_.placementSection);
  int top = qor::ReadProfileInt(section, "Top", 0, settingsPath_);
  int left = qor::ReadProfileInt(section, "Left", 0, settingsPath_);
  int bottom = qor::ReadProfileInt(section, "Bottom", 450, settingsPath_);
  int right = qor::ReadProfileInt(section, "Right", 550, settingsPath_);
  return QRect(left, top, right - left, bottom - top);
}

bool CQorFrame::Create() {
  toolBar_ = addToolBar(QStringLiteral("ToolBar"));
  toolBar_->setObjectName(QString::number(qor::kIdViewToolBar));
  toolBar_->setFloatable(true);
  QStatusBar* bar = statusBar();
  bar->setObjectName(QString::number(qor::kIdViewStatusBar));
  for (int id : kIndicatorIds) {
    auto* pane = new QLabel(bar);
    pane->setObjectName(QString::number(id));
    pane->setMinimumWidth(32);
    bar->addPermanentWidget(pane);
  }

  QAction* toolBarToggle = KeepCommand(qor::kIdViewToolBar, toolBar_->toggleViewAction());
  toolBarToggle->setText(QStringLiteral("ﾂｰﾙ ﾊﾞｰ(&T)"));
  QAction* statusToggle = AddCommand(qor::kIdViewStatusBar, QStringLiteral("ｽﾃｰﾀｽ ﾊﾞｰ(&S)"));
  statusToggle->setCheckable(true);
  statusToggle->setChecked(true);
  connect(statusToggle, &QAction::toggled, bar, &QWidget::setVisible);
  QAction* exit = AddCommand(qor::kIdAppExit, QStringLiteral("ｱﾌﾟﾘｹｰｼｮﾝの終了(&X)"));
  connect(exit, &QAction::triggered, this, &QWidget::close);
  QAction* about = AddCommand(qor::kIdAppAbout, QStringLiteral("ﾊﾞｰｼﾞｮﾝ情報(&A)..."));
  // The suite has no help content: the topic search is listed where a menu has it, greyed,
  // and context help points at a window that tells nothing more.
  AddCommand(qor::kIdHelpFinder, QStringLiteral("ﾄﾋﾟｯｸの検索(&H)"))->setEnabled(false);
  QAction* contextHelp = KeepCommand(qor::kIdContextHelp, QWhatsThis::createAction(this));
  contextHelp->setText(QStringLiteral("ﾍﾙﾌﾟ"));
  connect(AddCommand(qor::kIdNextPane, QStringLiteral("次のﾍﾟｲﾝ")), &QAction::triggered, this,
          [this] { MoveToPane(true); });
  connect(AddCommand(qor::kIdPrevPane, QStringLiteral("前のﾍﾟｲﾝ")), &QAction::triggered, this,
          [this] { MoveToPane(false); });

  static constexpr FrameMenuLine kMenus[] = {
      kViewMenu, {qor::kIdViewToolBar}, {qor::kIdViewStatusBar}, {kMenuSeparator}, {qor::kIdAppExit},
      kHelpMenu, {qor::kIdAppAbout},
  };
  BuildMenus(kMenus);
  toolBar_->addAction(about);
  toolBar_->addAction(contextHelp);

  LoadBarState();
  return true;
}

// The frame takes ownership of the view and deletes an earlier one. hooks_ points into the same
// object, or is null when the view does not inherit CQorView, so both are replaced together.
void CQorFrame::SetView(QWidget* view) {
  view_ = view;
  hooks_ = dynamic_cast<CQorView*>(view);
  setCentralWidget(view);
}

void CQorFrame::UpdateView() {
  if (viewUpdated_ || !hooks_) return;
  viewUpdated_ = true;
  // The fill reads its settings as one action, as the start does.
  qor::SettingsFileCache::Burst burst;
  hooks_->OnInitialUpdate();
}

void CQorFrame::UpdateViewAfterPaint() {
  if (viewUpdated_ || !hooks_) return;
  if (!isVisible() || isMinimized()) {
    UpdateView();
    return;
  }
  awaitingPaint_ = true;
  installEventFilter(this);
  QTimer::singleShot(kLatestViewUpdateMs, this, &CQorFrame::UpdateView);
}

void CQorFrame::BuildMenus(std::span<const FrameMenuLine> lines) {
  QMenuBar* bar = menuBar();
  // The frame's earlier menus go; its commands in them stay the frame's, and a menu of
  // another owner that the bar held stays with its owner.
  bar->clear();
  for (QMenu*& menu : menus_) {
    delete menu;
    menu = nullptr;
  }
  QMenu* menu = nullptr;
  for (const FrameMenuLine& line : lines) {
    if (line.id == kMenuTitle) {
      menu = bar->addMenu(QString::fromUtf8(line.title));
      menus_[static_cast<size_t>(line.menu)] = menu;
    } else if (!menu) {
      continue;
    } else if (line.id == kMenuSeparator) {
      menu->addSeparator();
    } else if (QAction* command = Action(line.id)) {
      menu->addAction(command);
    }
  }
}

QAction* CQorFrame::Action(int id) const {
  const auto found = commands_.find(id);
  return found == commands_.end() ? nullptr : found->second.data();
}

QAction* CQorFrame::AddCommand(int id, const QString& text) {
  auto* action = new QAction(text, this);
  // A menu shows the key after the tab; a tool bar button shows only the name before it.
  if (text.contains(u'\t')) action->setIconText(QAction(text.section(u'\t', 0, 0)).iconText());
  addAction(action);
  return KeepCommand(id, action);
}

QAction* CQorFrame::KeepCommand(int id, QAction* action) {
  action->setObjectName(QString::number(id));
  QPointer<QAction>& command = commands_[id];
  if (!command) command = action;
  return action;
}

// False when the command is unknown or disabled, so a message from outside cannot run what the
// menu has greyed out.
bool CQorFrame::RunCommand(int id) {
  QAction* action = Action(id);
  if (!action || !action->isEnabled()) return false;
  action->trigger();
  return true;
}

void CQorFrame::AddIdlePrintButton() {
  QAction* print = AddCommand(qor::kIdFilePrint, QStringLiteral("印刷(&P)..."));
  print->setEnabled(false);
  toolBar_->insertAction(Action(qor::kIdAppAbout), print);
}

void CQorFrame::BindPaneKeys() {
  Action(qor::kIdNextPane)->setShortcut(QKeySequence(Qt::Key_F6));
  Action(qor::kIdPrevPane)->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F6));
}

void CQorFrame::MoveToPane(bool next) {
  if (!view_) return;
  QList<QWidget*> panes;
  for (QWidget* w = view_->nextInFocusChain(); w != view_; w = w->nextInFocusChain()) {
    if (qobject_cast<QAbstractScrollArea*>(w) && view_->isAncestorOf(w) && w->isVisible() &&
        w->isEnabled() && (w->focusPolicy() & Qt::TabFocus)) {
      panes.push_back(w);
    }
  }
  if (panes.isEmpty()) return;
  // The pane that holds the focus, or none: then F6 goes to the first, Shift+F6 to the last.
  qsizetype at = -1;
  for (qsizetype i = 0; i < panes.size(); ++i) {
    if (panes[i] == focusWidget() || panes[i]->isAncestorOf(focusWidget())) at = i;
  }
  const qsizetype count = panes.size();
  const qsizetype to = at < 0 ? (next ? 0 : count - 1) : (at + (next ? 1 : count - 1)) % count;
  panes[to]->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
}

void CQorFrame::HandleWindowMessage(unsigned message, int64_t wParam, int64_t /*lParam*/) {
  if (message == qor::WM_SYSCOMMAND) {
    // The system uses the low four bits of this parameter for itself, so they are masked off
    // before the comparison.
    if ((wParam & qor::kSysCommandMask) == qor::SC_CLOSE) close();
  } else if (message == qor::WM_COMMAND) {
    // The command number is the low 16 bits; the high word holds the source of the notification.
    // 0x10005 runs command 5.
    RunCommand(static_cast<int>(wParam & 0xFFFF));
  } else if (qor::RelaysToView(program_, message)) {
    OnRelayToView(message);
  }
}

void CQorFrame::OnRelayToView(unsigned message) {
  if (hooks_) hooks_->OnRelayedMessage(message);
}

void CQorFrame::SetDocumentTitle(const QString& title) {
  documentTitle_ = title;
  UpdateCaption();
}

void CQorFrame::UpdateCaption() {
  const QString title = QString::fromUtf8(program_.title.data(), program_.title.size());
  // A document without a title (a standalone program has no user) leaves the title alone.
  setWindowTitle(documentTitle_.isEmpty() ? title : documentTitle_ + QStringLiteral(" - ") + title);
}

// Takes a last reading, then writes. If the window is minimized or maximized the reading is
// skipped, and the last restored rectangle is stored instead.
void CQorFrame::SaveWindowPlacement() {
  if (program_.frameForm != qor::FrameForm::kStandard) return;
  TrackNormalPlacement();
  const QRect& normal = normalPlacement_;
  const std::string section(program_.placementSection);
  qor::WriteProfileInt(section, "Left", normal.left(), settingsPath_);
  qor::WriteProfileInt(section, "Top", normal.top(), settingsPath_);
  // Left plus width, because QRect::right() is one less: left 100 and width 550 give 650 here,
  // which StoredPlacement reads back as 550.
  qor::WriteProfileInt(section, "Right", normal.left() + normal.width(), settingsPath_);
  qor::WriteProfileInt(section, "Bottom", normal.top() + normal.height(), settingsPath_);
}

bool CQorFrame::ShownNormal() const {
  return isVisible() &&
         !(windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen));
}

// Until showEvent has fitted the window, normalPlacement_ holds the stored rectangle, and the
// early move and resize events must not overwrite it with a size that lacks the frame.
void CQorFrame::TrackNormalPlacement() {
  if (ShownNormal() && placementFitted_) normalPlacement_ = frameGeometry();
}

void CQorFrame::FitPlacement() {
  if (placementFitted_ || program_.frameForm != qor::FrameForm::kStandard) return;
  if (!ShownNormal()) return;  // fitted when it is first shown restored
  const QSize frame = frameGeometry().size() - size();
  // A window manager frames a window before it maps it: a window without a frame is either
  // not framed yet or, once it is on screen (exposed), framed by nobody.
  const bool exposed = windowHandle() && windowHandle()->isExposed();
  if (frame == QSize(0, 0) && !exposed) return;
  placementFitted_ = true;
  if (frame != QSize(0, 0)) resize(normalPlacement_.size() - frame);
  move(normalPlacement_.topLeft());
  TrackNormalPlacement();
}

bool CQorFrame::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Expose && watched == windowHandle()) FitPlacement();
  if (watched == this && awaitingPaint_ && event->type() == QEvent::Paint) {
    awaitingPaint_ = false;
    removeEventFilter(this);
    // Queued: the rest of this paint reaches the screen before the view fills.
    QMetaObject::invokeMethod(this, &CQorFrame::UpdateView, Qt::QueuedConnection);
  }
  return QMainWindow::eventFilter(watched, event);
}

void CQorFrame::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  if (QWindow* window = windowHandle(); window && !watchesWindow_) {
    window->installEventFilter(this);
    watchesWindow_ = true;
  }
  FitPlacement();
}

void CQorFrame::moveEvent(QMoveEvent* event) {
  QMainWindow::moveEvent(event);
  FitPlacement();
  TrackNormalPlacement();
}

void CQorFrame::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  FitPlacement();
  TrackNormalPlacement();
}

void CQorFrame::LoadBarState() {
  const bool toolBarShown = qor::ReadProfileInt(kBarSection, "ToolBar", 1, barStatePath_) != 0;
  const int area = qor::ReadProfileInt(kBarSection, "ToolBarArea", Qt::TopToolBarArea, barStatePath_);
  const bool statusShown = qor::ReadProfileInt(kBarSection, "StatusBar", 1, barStatePath_) != 0;
  // The stored number is accepted just when it equals one of the four areas; anything else leaves
  // the bar at the top, where Create put it.
  for (Qt::ToolBarArea known : {Qt::LeftToolBarArea, Qt::RightToolBarArea, Qt::TopToolBarArea,
                                Qt::BottomToolBarArea}) {
    if (area == known && area != Qt::TopToolBarArea) addToolBar(known, toolBar_);
  }
  toolBar_->setVisible(toolBarShown);
  statusBar()->setVisible(statusShown);
  // Keeps the menu's check mark in step with the bar.
  if (QAction* status = Action(qor::kIdViewStatusBar)) status->setChecked(statusShown);
}

void CQorFrame::SaveBarState() {
  // Without Create there is no tool bar and so no state to write.
  if (!toolBar_) return;
  // isVisibleTo reports whether the bar itself was hidden, even while the frame is not on screen;
  // isVisible would give false then and store the bar as hidden.
  qor::WriteProfileInt(kBarSection, "ToolBar", toolBar_->isVisibleTo(this) ? 1 : 0, barStatePath_);
  qor::WriteProfileInt(kBarSection, "ToolBarArea", toolBarArea(toolBar_), barStatePath_);
  qor::WriteProfileInt(kBarSection, "StatusBar", statusBar()->isVisibleTo(this) ? 1 : 0,
                       barStatePath_);
}

void CQorFrame::ShowAsRequested() {
  // A frame closed during start-up must not appear again.
  if (closing_) return;
  Qt::WindowState state = Qt::WindowNoState;
  const int value = qor::StartShowValue();
  for (const ShowValue& s : kShowValues) {
    if (s.value == value) state = s.state;
  }
  if (state == Qt::WindowMinimized) {
    showMinimized();
  } else if (state == Qt::WindowMaximized) {
    showMaximized();
  } else {
    show();
  }
}

void CQorFrame::closeEvent(QCloseEvent* event) {
  if (closing_) {
    event->accept();
    return;
  }
  UpdateView();  // what the close stores is what the view loaded
  closing_ = true;
  if (savesOnClose_) {
    SaveWindowPlacement();
    SaveBarState();
  }
  if (hooks_) hooks_->OnDestroyView();
  event->accept();
  emit closed();
}

}  // namespace qor
