/*
 * Ties the frame's commands to the calendar form and the schedule list. The constructor registers
 * the commands first, then fills the context menus and connects each action by its id. Date
 * commands pass through Move to the form, whose change signal comes back to UpdateCommands;
 * commands that open another program build a line with CommandLine and hand it to the starter.
 * Relayed messages reload the schedules or settings. The pane's state is loaded in OnInitialUpdate
 * and saved in OnDestroyView.
 */
#include "organizer/calendar/widgets/cale_split_view.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPrinter>
#include <QToolBar>

#include "framework/command_ids.h"
#include "framework/widgets/frame_menu_bar.h"
#include "framework/widgets/print_command.h"
#include "framework/widgets/qor_app.h"
#include "framework/widgets/qor_frame.h"
#include "framework/widgets/splitter_pane.h"
#include "organizer/calendar/model/calendar_command_line.h"
#include "organizer/calendar/widgets/calendar_grid.h"
#include "organizer/calendar/widgets/calendar_view.h"
#include "organizer/calendar/widgets/date_choice_dlg.h"
#include "organizer/calendar/widgets/day_offset_dlg.h"
#include "organizer/calendar/widgets/qor_cale_doc.h"
#include "organizer/calendar/widgets/schedule_view.h"
#include "platform/message_box.h"
#include "platform/widgets/modal_dialog.h"

namespace qor {
namespace {

// Free to use as a mark because the view's own command ids start at 32771.
constexpr int kSeparator = 0;
// Tool bar 128, in its order; 0 stands for a separator.
constexpr std::pair<int, const char*> kToolBar[] = {
    {CCaleSplitView::kPrevYear, "前年"},     {CCaleSplitView::kPrevMonth, "前月"},
    {CCaleSplitView::kPrevWeek, "先週"},     {CCaleSplitView::kToday, "今日"},
    {CCaleSplitView::kNextWeek, "来週"},     {CCaleSplitView::kNextMonth, "来月"},
    {CCaleSplitView::kNextYear, "来年"},     {kSeparator, ""},
    {CCaleSplitView::kDayOffset, "何日後、何日前"}, {CCaleSplitView::kChooseDate, "日付指定"},
    {kSeparator, ""},
    {CCaleSplitView::kMonthView, "月間"},    {CCaleSplitView::kWeekView, "週間"},
    {kSeparator, ""},
    {CCaleSplitView::kWhereabouts, "行先"},  {kSeparator, ""},
};
// Commands without a tool bar button, reached through the context menus or the 表示 menu. They are
// still registered with the frame, since the constructor fetches them by id.
constexpr std::pair<int, const char*> kMenuOnly[] = {
    {CCaleSplitView::kSchedule, "予定"},       {CCaleSplitView::kEvent, "イベント"},
    {CCaleSplitView::kEditSchedule, "更新"},   {CCaleSplitView::kDeleteSchedule, "削除"},
    {CCaleSplitView::kGridFont, "ｶﾚﾝﾀﾞｰ ﾌｫﾝﾄ"}, {CCaleSplitView::kListFont, "ｽｹｼﾞｭｰﾙ ﾌｫﾝﾄ"},
};

using Step = void (*)(CalendarDate&);
// Each step changes the date it is given in place. The lambdas capture nothing, so they convert to
// plain function pointers and the table can be constexpr.
constexpr std::pair<int, Step> kSteps[] = {
    {CCaleSplitView::kPrevYear, [](CalendarDate& d) { d.SubYear(); }},
    {CCaleSplitView::kPrevMonth, [](CalendarDate& d) { d.SubMonth(); }},
    {CCaleSplitView::kPrevWeek, [](CalendarDate& d) { d.SubWeek(); }},
    {CCaleSplitView::kToday, [](CalendarDate& d) { d.Today(); }},
    {CCaleSplitView::kNextWeek, [](CalendarDate& d) { d.AddWeeks(1); }},
    {CCaleSplitView::kNextMonth, [](CalendarDate& d) { d.AddMonths(1); }},
    {CCaleSplitView::kNextYear, [](CalendarDate& d) { d.AddYears(1); }},
};

constexpr int kCalendarPaneHeight = 200;

}  // namespace

void CCaleSplitView::AddCommands(CQorFrame& frame) {
  // Each button is inserted before the About action, so the buttons keep the table's order and
  // About stays behind them.
  QAction* about = frame.Action(kIdAppAbout);
  for (const auto& [id, text] : kToolBar) {
    if (id == kSeparator) {
      frame.ToolBar()->insertSeparator(about);
      continue;
    }
    frame.ToolBar()->insertAction(about, frame.AddCommand(id, QString::fromUtf8(text)));
  }
  for (const auto& [id, text] : kMenuOnly) frame.AddCommand(id, QString::fromUtf8(text));
  // Without this the two actions could not show the check marks that UpdateCommands sets.
  frame.Action(kMonthView)->setCheckable(true);
  frame.Action(kWeekView)->setCheckable(true);
  frame.ToolBar()->insertAction(about, frame.AddCommand(kIdFilePrint, QStringLiteral("印刷(&P)...")));
  static constexpr FrameMenuLine kMenus[] = {
      kViewMenu, {kIdViewToolBar}, {kIdViewStatusBar}, {kGridFont}, {kListFont},
      {kMenuSeparator}, {kIdAppExit},
      kHelpMenu, {kIdHelpFinder}, {kMenuSeparator}, {kIdAppAbout},
  };
  // The lines name commands by id, so the menus are built after the font commands have been added.
  frame.BuildMenus(kMenus);
}

// Members are initialised in the order of their declaration, so args_ is bound before the form and
// the list receive it. The frame, the document and its arguments are held by reference and must
// outlive this view. The starter goes through the document until SetStarter replaces it.
CCaleSplitView::CCaleSplitView(CQorFrame& frame, CQorCaleDoc& document)
    : QSplitter(Qt::Vertical),
      frame_(frame),
      document_(document),
      args_(document.Context().args),
      form_(new CCalendarView(document, args_, this)),
      list_(new CScheduleView(document, args_, this)),
      formMenu_(new QMenu(QStringLiteral("カレンダー"), this)),
      listMenu_(new QMenu(QStringLiteral("スケジュール"), this)),
      starter_([this](const std::string& line) { return document_.StartChildProgram(line); }) {
  // Must come before any use of frame_.Action below: the menus and connections need the actions to
  // exist.
  AddCommands(frame);
  // Keeps the user from dragging either pane down to nothing.
  setChildrenCollapsible(false);
  pane_ = new CSplitterPane(this, kSection, "cy", kCalendarPaneHeight);
  document_.OnNewDocument(args_, document.Context().ownRecord);
  for (int id : {kWhereabouts, kSchedule, kEvent}) formMenu_->addAction(frame_.Action(id));
  for (int id : {kEditSchedule, kDeleteSchedule}) listMenu_->addAction(frame_.Action(id));
  form_->SetContextMenu(formMenu_);
  list_->SetContextMenu(listMenu_);

  for (const auto& [id, step] : kSteps) {
    // The handler copies the function pointer, so it does not refer to the loop's variables after
    // the loop has ended.
    connect(frame_.Action(id), &QAction::triggered, this, [this, step = step] { Move(step); });
  }
  for (const auto& [id, type] : {std::pair{kMonthView, CalendarGridModel::kMonthView},
                                  std::pair{kWeekView, CalendarGridModel::kWeekView}}) {
    connect(frame_.Action(id), &QAction::triggered, this, [this, type = type] {
      form_->SetViewType(type);
      // Triggering a checkable action flips its own mark. Choosing the view already shown would
      // leave it unchecked, so both marks are set again from the document.
      UpdateCommands();
    });
  }
  connect(frame_.Action(kWhereabouts), &QAction::triggered, this, [this] {
    // The enabled state dates from the last UpdateCommands, and midnight may have passed since, so
    // the rule is tested again at the click.
    if (CanEnterWhereabouts()) Start(CommandLine().Whereabouts(form_->SelectedDate()));
  });
  connect(frame_.Action(kSchedule), &QAction::triggered, this, [this] {
    Start(CommandLine().NewSchedule(form_->SelectedDate()));
  });
  connect(frame_.Action(kEvent), &QAction::triggered, this, [this] {
    Start(CommandLine().NewEvent(form_->SelectedDate()));
  });
  connect(frame_.Action(kEditSchedule), &QAction::triggered, this, &CCaleSplitView::EditSchedule);
  // A double click takes the same path as the menu command: the clicked index is dropped and
  // EditSchedule asks the list for its selection.
  connect(list_, &QAbstractItemView::doubleClicked, this, &CCaleSplitView::EditSchedule);
  connect(frame_.Action(kDeleteSchedule), &QAction::triggered, list_, &CScheduleView::DeleteSelected);
  // The grid's cells carry schedule titles and counts too, so a change made in the list has to
  // reach the form.
  connect(list_, &CScheduleView::schedulesChanged, this, [this] { form_->OnUpdate(); });
  connect(frame_.Action(kGridFont), &QAction::triggered, form_, &CCalendarView::ChooseFont);
  connect(frame_.Action(kListFont), &QAction::triggered, this, [this] {
    // The font is applied only when the choice was confirmed; otherwise the list keeps its present
    // one.
    if (list_->ViewFont()->Choose(this, list_->font())) CViewFont::Apply(list_->ViewFont()->Font(), {list_});
  });
  connect(frame_.Action(kDayOffset), &QAction::triggered, this, [this] {
    CDayOffsetDlg dialog(this);
    if (ExecModalDialog(dialog) == QDialog::Accepted) {
      // Counts from the selected day and not from today; a cancelled dialog leaves the selection
      // alone.
      form_->MoveTo(form_->SelectedDate().AddDaysByJdn(dialog.Days()));
    }
  });
  connect(frame_.Action(kChooseDate), &QAction::triggered, this, [this] {
    CDateChoiceDlg dialog(form_->SelectedDate(), this);
    if (ExecModalDialog(dialog) == QDialog::Accepted) form_->MoveTo(dialog.Date());
  });
  if (QAction* print = frame_.Action(kIdFilePrint)) {
    connect(print, &QAction::triggered, this, &CCaleSplitView::OnPrint);
  }
  // Whereabouts depends on the selected day and on today's date. The first signal covers a change
  // of the one, the clock tick a change of the other.
  connect(form_, &CCalendarView::selectedDateChanged, this, &CCaleSplitView::UpdateCommands);
  connect(form_, &CCalendarView::clockTicked, this, &CCaleSplitView::UpdateCommands);
  UpdateCommands();
}

CCaleSplitView::~CCaleSplitView() = default;

void CCaleSplitView::OnInitialUpdate() {
  // Reads from the same settings path that OnDestroyView later saves to.
  pane_->Load(args_.UserSettingsPath());
  form_->OnInitialUpdate();
  list_->OnInitialUpdate();
  // The list was just filled and sorted; filling it again would undo the sort.
  form_->OnUpdate();
  UpdateCommands();
}

// Refills the list as well, unlike OnInitialUpdate, so a sorted order does not survive this call.
void CCaleSplitView::UpdateAllViews() {
  form_->OnUpdate();
  list_->FillList();
  UpdateCommands();
}

void CCaleSplitView::OnRelayedMessage(unsigned message) {
  if (message == WM_RELOAD_SCHEDULES) {
    // The rows point into the document's schedule map. They are dropped before the reload changes
    // that map, so that no row is drawn from a list that is gone; UpdateAllViews then fills them
    // again.
    list_->ClearList();
    document_.ReloadLists(form_->SelectedDate().year);
    UpdateAllViews();
  } else if (message == WM_RELOAD_SETTINGS) {
    form_->OnReloadSettings();
  }
}

void CCaleSplitView::OnDestroyView() {
  // Both panes are closed before the path is tested, so they get their call even when there is no
  // settings file; only the splitter's own state is skipped then.
  form_->OnClose();
  list_->OnClose();
  const std::string settings = args_.UserSettingsPath();
  if (settings.empty()) return;
  pane_->Save(settings);
}

void CCaleSplitView::Move(Step step) {
  // Works on a copy, so the form sees one finished move through MoveTo and never a half-changed
  // selection.
  CalendarDate date = form_->SelectedDate();
  step(date);
  form_->MoveTo(date);
}

CalendarCommandLine CCaleSplitView::CommandLine() const {
  return CalendarCommandLine(args_, static_cast<int>(frame_.Handle()));
}

bool CCaleSplitView::CanEnterWhereabouts() const {
  CalendarDate today;
  today.Today();
  return CalendarCommandLine::CanEnterWhereabouts(form_->SelectedDate(), today);
}

// Safe to call from the action handlers: setChecked emits toggled, not triggered, so the view
// commands do not run again.
void CCaleSplitView::UpdateCommands() {
  frame_.Action(kWhereabouts)->setEnabled(CanEnterWhereabouts());
  frame_.Action(kMonthView)->setChecked(document_.viewType == CalendarGridModel::kMonthView);
  frame_.Action(kWeekView)->setChecked(document_.viewType == CalendarGridModel::kWeekView);
}

void CCaleSplitView::Start(const std::string& line) {
  // A program that cannot be started (QorIEven is none of the suite's) is not told.
  starter_(line);
}

void CCaleSplitView::EditSchedule() {
  // A number of 0 means there is no schedule to edit, and nothing is started.
  if (const int32_t number = list_->SelectedNumber()) {
    Start(CommandLine().EditSchedule(number));
  }
}

// Prints the schedule list alone; the calendar form has no part in it.
bool CCaleSplitView::Print(QPagedPaintDevice* device) const { return list_->Print(device); }

void CCaleSplitView::OnPrint() {
  RunPrintCommand(document_.Context(), kIdFilePrint, this,
                  [this](QPrinter* printer) { return Print(printer); },
                  CScheduleView::kCaption);
}

}  // namespace qor
