#pragma once

#include <QPoint>
#include <QWidget>
#include <deque>
#include <memory>
#include <string>
#include <string_view>

#include "framework/widgets/qor_view.h"
#include "main/heartbeat.h"
#include "main/suite_commands.h"
#include "platform/message_box.h"

class QRubberBand;

// The launcher view: the picture with its entries under the mouse, the one-second heartbeat,
// and the commands that start, bring forward and notify the suite's programs.
namespace qor {

class CMainApp;
class CMainFrame;
class CQorMainDoc;

class CQorMainView : public QWidget, public CQorView {
  Q_OBJECT

 public:
  static constexpr int kTimerInterval = 1000;
  static constexpr const char* kAlarmCaption = "ＭＯＲＵＫＡ　予定表";
  static constexpr const char* kNoEntryText = "ﾍﾙﾌﾟを表示するには [F1] を押してください。";
  static constexpr const char* kAutoexecSection = "Autoexec";

  CQorMainView(CMainApp& app, CQorMainDoc& document, CMainFrame& frame);
  ~CQorMainView() override;

  // Autoexec, the program menus, the heartbeat's files and alarms, then the timer.
  void OnInitialUpdate() override;
  // WM_RELOAD_SCHEDULES reloads the alarms; WM_RELOAD_SENT and WM_RELOAD_WHEREABOUTS go on
  // to the sent-items list and the whereabouts board this program started, when they run.
  void OnRelayedMessage(unsigned message) override;
  void OnDestroyView() override;

  // A command of the table: start, or bring forward (and notify) a running copy.
  void OnSuiteCommand(int id);
  // One heartbeat tick.
  void OnTimer();
  void ReloadAlarms();
  // The frame of that class that this program started, brought to the front; 0 for none.
  WindowHandle FindStartedWindow(std::string_view className);
  // WM_RELOAD_SETTINGS to every "Qor" program this program started.
  void BroadcastSettingsChanged();
  // kIdSettings: the settings sheet; after OK the broadcast, the title, the check periods
  // and the tray icon follow the new settings.
  void OnSettingsSheet();
  // kIdDestinations: the destination registration.
  void OnDestinations();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void timerEvent(QTimerEvent* event) override;

 private:
  bool StartSuiteProgram(const SuiteCommand& command, int showValue);
  SuiteUser User() const;
  // As a posted WM_COMMAND: after the current message.
  void PostCommand(int id);
  // Boxes of the heartbeat wait for the tick to return and then show one after another.
  void QueueBox(MessageRequest request);
  void ShowQueuedBoxes();
  void QueueNotices(const std::vector<std::string>& notices);
  void FitFrameToPicture();
  void AssignRectangle(const QPoint& from, const QPoint& to);

  CMainApp& app_;
  CQorMainDoc& document_;
  CMainFrame& frame_;
  std::unique_ptr<Heartbeat> heartbeat_;
  int timerId_ = 0;
  std::deque<MessageRequest> boxes_;
  bool showingBoxes_ = false;
  bool fitPending_ = false;
  QRubberBand* band_ = nullptr;
  QPoint bandOrigin_;
  bool tracking_ = false;
};

}  // namespace qor
