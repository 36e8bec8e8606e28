#pragma once

#include <QSplitter>
#include <functional>
#include <string>
#include <utility>

#include "framework/connect_args.h"
#include "framework/widgets/qor_view.h"
#include "organizer/calendar/calendar_date.h"

class QMenu;
class QPagedPaintDevice;

namespace qor {

class CalendarCommandLine;
class CCalendarView;
class CQorCaleDoc;
class CQorFrame;
class CScheduleView;
class CSplitterPane;
class UserRecord;

// The calendar's client: the calendar form above, the schedule list below, with the
// commands of both and the notifications the frame relays.
class CCaleSplitView : public QSplitter, public CQorView {
  Q_OBJECT
 public:
  enum Command : int {
    kPrevYear = 32771,
    kPrevMonth = 32772,
    kPrevWeek = 32773,
    kToday = 32774,
    kNextWeek = 32775,
    kNextMonth = 32776,
    kNextYear = 32777,
    kMonthView = 32778,
    kWeekView = 32779,
    kWhereabouts = 32780,
    kSchedule = 32781,
    kEditSchedule = 32783,
    kDeleteSchedule = 32784,
    kGridFont = 32786,
    kListFont = 32787,
    kDayOffset = 32789,
    kEvent = 32790,
    kChooseDate = 32791,
  };
  static constexpr char kSection[] = "Cale";

  // Starts a program from its command line; false when nothing started.
  using Starter = std::function<bool(const std::string& commandLine)>;

  // Adds the calendar's commands to the frame, with their handlers.
  CCaleSplitView(CQorFrame& frame, CQorCaleDoc& document);
  ~CCaleSplitView() override;

  void OnInitialUpdate() override;
  void OnRelayedMessage(unsigned message) override;
  void OnDestroyView() override;

  CCalendarView* Form() const { return form_; }
  CScheduleView* List() const { return list_; }
  void SetStarter(Starter starter) { starter_ = std::move(starter); }
  // 更新: the selected schedule in the schedule entry.
  void EditSchedule();
  // Every update of the views: the events of the selected year, the grid, the list.
  void UpdateAllViews();
  bool Print(QPagedPaintDevice* device) const;

 private:
  // The calendar's commands on the frame: tool bar 128, the 表示 menu's fonts, printing.
  static void AddCommands(CQorFrame& frame);
  void Move(void (*step)(CalendarDate&));
  // The calendar's start lines, with this frame as the caller.
  CalendarCommandLine CommandLine() const;
  // 行先 for the selected day against today's date.
  bool CanEnterWhereabouts() const;
  void UpdateCommands();
  void Start(const std::string& line);
  void OnPrint();

  CQorFrame& frame_;
  CQorCaleDoc& document_;
  const ConnectArgs& args_;
  CCalendarView* form_;
  CScheduleView* list_;
  QMenu* formMenu_;
  QMenu* listMenu_;
  Starter starter_;
  CSplitterPane* pane_;  // the calendar form's height
};

}  // namespace qor
