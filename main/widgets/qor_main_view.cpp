/*
 * Draws the launcher picture, turns mouse input on it into program starts, commands and new entry
 * rectangles, and runs the timer that drives the heartbeat. OnInitialUpdate creates the heartbeat
 * and then the timer; before that, ReloadAlarms and OnTimer do nothing. Commands from clicks and
 * ticks are posted to the frame, while the frame's suite actions and the autoexec keys lead to
 * OnSuiteCommand. Boxes that the heartbeat asks for pass through a queue, which shows them one at
 * a time outside the timer event.
 */
#include "main/widgets/qor_main_view.h"

#include <QMouseEvent>
#include <QPainter>
#include <QRubberBand>
#include <QStatusBar>
#include <QTimer>
#include <QTimerEvent>
#include <cstdio>

#include "main/launcher_functions.h"
#include "main/main_app.h"
#include "main/settings_broadcast.h"
#include "main/user_program_start.h"
#include "main/env_pages.h"
#include "main/widgets/destination_dialog.h"
#include "main/widgets/env_sheet_dialog.h"
#include "main/widgets/main_frame.h"
#include "main/widgets/menu_entry_dialog.h"
#include "main/widgets/qor_main_doc.h"
#include "platform/message_box.h"
#include "platform/profile_string.h"
#include "platform/widgets/modal_dialog.h"
#include "platform/widgets/play_wave.h"
#include "platform/window_registry.h"

namespace qor {
namespace {

// Autoexec keys and the commands they run at the first update, in this order.
struct AutoexecKey {
  const char* key;
  int command;
  // SW_SHOWDEFAULT takes the ordinary path through OnSuiteCommand; another value starts the
  // program directly, without looking for a running one.
  int showValue;
};
constexpr AutoexecKey kAutoexec[] = {
    {"Bord", kIdWhereaboutsBoard, SW_SHOWDEFAULT},
    {"Cale", kIdCalendar, SW_SHOWDEFAULT},
    {"Memo", kIdMemo, SW_SHOWDEFAULT},
    {"Tel", kIdTelMemo, SW_MINIMIZE},  // the telephone memo sender waits minimised
};

// The relays: the message and the class of the started program it goes on to.
struct Relay {
  unsigned message;
  const char* className;
};
constexpr Relay kRelays[] = {
    {WM_RELOAD_SENT, "QorSList"},
    {WM_RELOAD_WHEREABOUTS, "QorBord"},
};

// The casts are written out because braces reject an implicit narrowing from int. Coordinates keep
// their value only within -32768..32767.
LauncherEntry::Rect ToEntryRect(int left, int top, int right, int bottom) {
  return {static_cast<int16_t>(left), static_cast<int16_t>(top), static_cast<int16_t>(right),
          static_cast<int16_t>(bottom)};
}

}  // namespace

CQorMainView::CQorMainView(CMainApp& app, CQorMainDoc& document, CMainFrame& frame)
    : app_(app), document_(document), frame_(frame) {
  setObjectName(QStringLiteral("QorView"));
  setMouseTracking(true);
  for (const SuiteCommand& command : kSuiteCommands) {
    // Dialog commands get no connection here, and OnSuiteCommand turns them away as well.
    if (command.action == CommandAction::kDialog) continue;
    if (QAction* action = frame_.Action(command.id)) {
      connect(action, &QAction::triggered, this, [this, id = command.id] { OnSuiteCommand(id); });
    }
  }
  if (QAction* settings = frame_.Action(kIdSettings)) {
    connect(settings, &QAction::triggered, this, &CQorMainView::OnSettingsSheet);
  }
  if (QAction* destinations = frame_.Action(kIdDestinations)) {
    connect(destinations, &QAction::triggered, this, &CQorMainView::OnDestinations);
  }
}

CQorMainView::~CQorMainView() = default;

// Built anew from the application's fields at each call, so a command line carries the values of
// that moment.
SuiteUser CQorMainView::User() const {
  return {frame_.Handle(), app_.netDir, app_.nameNumber, app_.iniName, app_.ownRecord.loginName};
}

void CQorMainView::OnInitialUpdate() {
  for (const AutoexecKey& autoexec : kAutoexec) {
    // The default of 0 means that a missing key starts nothing.
    if (ReadProfileInt(kAutoexecSection, autoexec.key, 0, app_.userSettingsPath) == 0) continue;
    if (autoexec.showValue == SW_SHOWDEFAULT) {
      OnSuiteCommand(autoexec.command);
    } else if (const SuiteCommand* command = FindSuiteCommand(autoexec.command)) {
      StartSuiteProgram(*command, autoexec.showValue);
    }
  }
  frame_.BuildProgramMenus();
  Heartbeat::Settings settings;
  settings.netDir = app_.netDir;
  settings.userNumber = app_.nameNumber;
  settings.periods = {app_.bbsCheckSec, app_.mailCheckSec, app_.msgCheckSec};
  settings.mailPopup = app_.mailPopup;
  // A copy for the callback to keep: a later change of the path in app_ does not reach the sounds
  // of this heartbeat.
  const std::string settingsPath = app_.userSettingsPath;
  heartbeat_ = std::make_unique<Heartbeat>(settings, [settingsPath](const char* on, const char* file) {
    return PlayWave(on, file, settingsPath);
  });
  // Needs the heartbeat created above. The timer starts last, so the first tick finds the alarms
  // already loaded.
  ReloadAlarms();
  timerId_ = startTimer(kTimerInterval);
}

void CQorMainView::OnDestroyView() {
  if (timerId_ != 0) killTimer(timerId_);
  // 0 stands for no timer, so a second call has nothing to kill.
  timerId_ = 0;
}

void CQorMainView::ReloadAlarms() {
  if (!heartbeat_) return;
  heartbeat_->ReloadAlarms();
  // Loading the alarms can leave notices behind; they are collected here at once instead of
  // waiting for a tick.
  QueueNotices(heartbeat_->TakeNotices());
}

void CQorMainView::timerEvent(QTimerEvent* event) {
  if (event->timerId() == timerId_) {
    OnTimer();
  } else {
    QWidget::timerEvent(event);
  }
}

void CQorMainView::OnTimer() {
  if (!heartbeat_) return;
  Heartbeat::Tick tick = heartbeat_->OnTimer();
  // Posted and not run here, so that the whole tick is dealt with before a command can open a
  // window or a dialog.
  for (int command : tick.commands) PostCommand(command);
  if (tick.mailArrived) {
    frame_.ShowMailMark(true);
    frame_.SetTrayMailIcon(true);
  }
  if (tick.alarmText) {
    frame_.raise();
    frame_.activateWindow();
    QueueBox({kAlarmCaption, *tick.alarmText, MessageButtons::kOk, MessageIcon::kNone});
  }
  QueueNotices(tick.notices);
}

void CQorMainView::QueueNotices(const std::vector<std::string>& notices) {
  for (const std::string& text : notices) {
    QueueBox({ApplicationTitle(), text, MessageButtons::kOk, MessageIcon::kWarning});
  }
}

// Shows the box from the event loop, after the caller has returned. Three notices schedule three
// calls: the first works through the queue, and the others find it empty or a box already showing.
void CQorMainView::QueueBox(MessageRequest request) {
  boxes_.push_back(std::move(request));
  QTimer::singleShot(0, this, [this] { ShowQueuedBoxes(); });
}

void CQorMainView::ShowQueuedBoxes() {
  // A box runs its own loop, in which the ticks go on; their boxes wait for this one.
  if (showingBoxes_) return;
  showingBoxes_ = true;
  while (!boxes_.empty()) {
    // Taken off the queue before it is shown, because ticks during the box can append more
    // requests. The loop picks those up once this box closes.
    MessageRequest request = std::move(boxes_.front());
    boxes_.pop_front();
    ShowMessage(request);
  }
  showingBoxes_ = false;
}

// Runs the command after the current handler has returned. The frame is the timer's context
// object, so the call is dropped if the frame is destroyed first.
void CQorMainView::PostCommand(int id) {
  QTimer::singleShot(0, &frame_, [frame = &frame_, id] { frame->RunCommand(id); });
}

bool CQorMainView::StartSuiteProgram(const SuiteCommand& command, int showValue) {
  const std::string line = SuiteCommandLine(command, User());
  // An empty command line counts as a failed start and launches nothing.
  return !line.empty() && document_.StartChildProgram(line, showValue);
}

WindowHandle CQorMainView::FindStartedWindow(std::string_view className) {
  WindowHandle last = 0;
  // last is used only when the call succeeds; 0 tells the callers that no started program was
  // found.
  return document_.ActivateStartedProgram(className, &last) ? last : 0;
}

void CQorMainView::OnSuiteCommand(int id) {
  const SuiteCommand* command = FindSuiteCommand(id);
  if (!command || command->action == CommandAction::kDialog) return;
  // Only kActivateOrStart looks for a program already started. Other actions leave running at 0
  // and therefore start a new one each time.
  const WindowHandle running = command->action == CommandAction::kActivateOrStart
                                   ? FindStartedWindow(command->program)
                                   : 0;
  if (running == 0) {
    StartSuiteProgram(*command, SW_SHOWDEFAULT);  // a program that cannot start ends silently
  } else if (command->notification != 0) {
    PostWindowMessage(running, command->notification);
  }
  // Applies whether the program was found, started or failed to start.
  if (command->clearsMailMarks) {
    frame_.ShowMailMark(false);
    frame_.SetTrayMailIcon(false);
  }
}

void CQorMainView::OnRelayedMessage(unsigned message) {
  // Schedules concern this view's own alarms, so this message is not passed on. The relayed ones
  // are dropped when no started program has the class named in the table.
  if (message == WM_RELOAD_SCHEDULES) {
    ReloadAlarms();
    return;
  }
  for (const Relay& relay : kRelays) {
    if (relay.message != message) continue;
    if (WindowHandle target = FindStartedWindow(relay.className)) PostWindowMessage(target, message);
  }
}

void CQorMainView::BroadcastSettingsChanged() {
  // The qualifier selects the free function, which the member of the same name would otherwise
  // hide.
  qor::BroadcastSettingsChanged(document_.StartedPrograms());
  document_.SetTitle(QString::fromStdString(app_.FrameTitle()));
  // The new title drops the mail mark, which is still set: it goes back on, and the tray
  // tip follows the title.
  frame_.ShowMailMark(frame_.MailMarkShown());
  frame_.SetTrayMailIcon(frame_.MailMarkShown());
}

void CQorMainView::OnSettingsSheet() {
  EnvSheetDialog sheet(app_, kEnvPageCount, &frame_);
  // A cancelled sheet still counts as a change if it has already written something.
  if (ExecModalDialog(sheet) != QDialog::Accepted && !sheet.Wrote()) return;
  BroadcastSettingsChanged();
  if (heartbeat_) {
    heartbeat_->ApplySettings({app_.bbsCheckSec, app_.mailCheckSec, app_.msgCheckSec}, app_.mailPopup);
  }
  if (!sheet.TrayChanged()) return;
  // The icon is added before the frame hides, and the frame comes back only when the icon setting
  // is switched off.
  if (app_.trayIcon) {
    frame_.AddTrayIcon();
    frame_.hide();
  } else {
    frame_.RemoveTrayIcon();
    frame_.showNormal();
  }
}

void CQorMainView::OnDestinations() {
  DestinationDialog dialog(app_.netDir, app_.folderText, &frame_);
  ExecModalDialog(dialog);
}

void CQorMainView::paintEvent(QPaintEvent* /*event*/) {
  const auto& picture = document_.Picture();
  if (!picture) return;
  QPainter painter(this);
  painter.drawImage(QPoint(0, 0), picture->Image());
  // The resize is posted because changing the frame's size inside a paint event would trigger
  // further painting from within it. fitPending_ keeps repeated paints from queuing it twice.
  if (!fitPending_ && size() != picture->Image().size()) {
    fitPending_ = true;
    QTimer::singleShot(0, this, [this] { FitFrameToPicture(); });
  }
}

void CQorMainView::FitFrameToPicture() {
  fitPending_ = false;
  const auto& picture = document_.Picture();
  // A maximised, minimised or hidden frame keeps its size; a later paint can ask again.
  if (!picture || frame_.windowState() != Qt::WindowNoState || !frame_.isVisible()) return;
  // The frame keeps its top-left corner and takes the size that leaves the picture's
  // size to the view beside its bars; a size the user gives lasts until the next paint.
  const QSize extra = picture->Image().size() - size();
  // With a picture of 640 x 480 and a view of 600 x 450, the frame grows by 40 x 30 and the view
  // gains the same amount.
  if (!extra.isNull()) frame_.resize(frame_.size() + extra);
}

void CQorMainView::mouseMoveEvent(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  // During a drag only the band follows the mouse; the cursor and the status text stay as they
  // are.
  if (tracking_ && band_) {
    band_->setGeometry(QRect(bandOrigin_, at).normalized());
    return;
  }
  QStatusBar* bar = frame_.statusBar();
  if (!bar) return;
  const int hit = document_.Entries().HitTestEntry(at.x(), at.y());
  const Qt::CursorShape shape = hit < 0 ? Qt::ArrowCursor : Qt::PointingHandCursor;
  // Set only when the shape differs, since this runs for every mouse move.
  if (cursor().shape() != shape) setCursor(shape);
  bar->showMessage(hit < 0 ? QString::fromUtf8(kNoEntryText)
                           : QString::fromStdString(document_.Entries().GetAt(hit).title));
}

void CQorMainView::mousePressEvent(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  const int hit = document_.Entries().HitTestEntry(at.x(), at.y());
  // A left press on a program entry starts it at once, while a function entry posts its command
  // and may then minimise the frame. A right press starts a drag only where no entry lies. While a
  // drag is on, left presses are ignored.
  if (event->button() == Qt::LeftButton && !tracking_) {
    if (hit < 0) return;
    const LauncherEntry& entry = document_.Entries().GetAt(hit);
    if (entry.kind == LauncherEntry::kProgram) {
      frame_.StartProgramEntry(entry.programPath);
      return;
    }
    const LauncherFunction* function = FindLauncherFunction(entry.functionId);
    if (function) PostCommand(function->command);  // an id outside the table sends nothing
    if (app_.minimize) frame_.showMinimized();
  } else if (event->button() == Qt::RightButton && hit < 0) {
    tracking_ = true;
    bandOrigin_ = at;
    if (!band_) band_ = new QRubberBand(QRubberBand::Rectangle, this);
    band_->setGeometry(QRect(at, QSize()));
    band_->show();
  }
}

void CQorMainView::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::RightButton || !tracking_) return;
  if (band_) band_->hide();
  AssignRectangle(bandOrigin_, event->position().toPoint());
  // Cleared only after the entry dialog has closed, so left presses stay ignored until the
  // rectangle is dealt with.
  tracking_ = false;
}

void CQorMainView::AssignRectangle(const QPoint& from, const QPoint& to) {
  // Normalising lets the drag run in any direction: from (50, 80) to (10, 20) gives left 10, top
  // 20, right 50, bottom 80.
  const LauncherEntry::Rect rect = ToEntryRect(from.x(), from.y(), to.x(), to.y()).Normalized();
  if (rect.left == rect.right || rect.top == rect.bottom) return;  // the drag made no rectangle
  LauncherEntryList& entries = document_.Entries();
  // Entries must not overlap, so a rectangle that touches on an existing one is dropped before the
  // dialog opens.
  if (entries.FindIntersectingEntry(rect) >= 0) return;
  char text[128];
  std::snprintf(text, sizeof text, "左：%d 上：%d 右：%d 下：%d", rect.left, rect.top, rect.right,
                rect.bottom);
  MenuEntryDialog dialog(QString::fromUtf8(text), this);
  if (ExecModalDialog(dialog) != QDialog::Accepted) return;
  if (dialog.Choice() == MenuEntryDialog::kProgramChoice) {
    entries.AddProgramEntry(rect, dialog.Title().toStdString(), dialog.File().toStdString());
  } else if (!entries.AssignFunctionRect(dialog.Choice(), rect)) {
    // A refused assignment ends here, with neither a change signal nor a save.
    return;
  }
  // Sent before the save, so the views show the new entry even when writing the files fails.
  document_.NotifyEntriesChanged();
  // As the menu sheet: a list that did not load whole is not written over, and a change
  // that is not saved is told, since it would be gone at the next start.
  std::string failed;
  if (!entries.SaveLauncherMenu(&failed)) {
    ShowAppMessage(entries.SaveFailureText(failed), MessageButtons::kOk, MessageIcon::kWarning);
  }
}

}  // namespace qor
