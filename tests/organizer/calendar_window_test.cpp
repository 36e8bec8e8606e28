// The calendar window in the test process: navigation, views, the programs it starts, the
// schedule list with its deletion, and the notifications that reach its frame.
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QProcess>
#include <cstdlib>
#include <filesystem>

#include "framework/user_record.h"
#include "framework/widgets/qor_frame.h"
#include "organizer/calendar/widgets/calendar_grid.h"
#include "organizer/calendar/widgets/calendar_view.h"
#include "organizer/calendar/widgets/cale_split_view.h"
#include "organizer/calendar/widgets/date_choice_dlg.h"
#include "organizer/calendar/widgets/qor_cale_doc.h"
#include "organizer/calendar/widgets/schedule_view.h"
#include "organizer/schedule/schedule_item.h"
#include "organizer/support/event_test_files.h"
#include "organizer/support/schedule_test_files.h"
#include "platform/cp932_codec.h"
#include "platform/window_registration.h"
#include "support/file_bytes.h"
#include "support/japan_clock.h"
#include "support/message_capture.h"
#include "support/program_sandbox.h"
#include "support/qt_test_app.h"
#include "support/user_records.h"

namespace qor {
namespace {

using V = CCaleSplitView;
using test::ReadBytes;
using test::WaitFor;
using test::WriteBytes;

std::string Sjis(const std::string& utf8) { return Cp932Codec::Encode(utf8).value(); }

// A frame of this test process under the main program's class, counting the schedule
// reloads it is told of.
struct MainStandIn {
  MainStandIn() : registration("QorMain") {
    QObject::connect(&registration, &WindowRegistration::messageReceived,
                     [this](quint32 message, qint64, qint64) {
                       if (message == WM_RELOAD_SCHEDULES) ++reloads;
                     });
  }
  WindowRegistration registration;
  int reloads = 0;
};

// The calendar of user 001 of a sandbox network folder, on 1 April 2025 in Japan.
class CalendarWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::App();
    setenv("QOR_WINDIR", pc.WinDir().c_str(), 1);
    WriteBytes(pc.NetDir() + "/regist.qor", test::PackedUser(1, "山田太郎", "yamada"));
    schedules = pc.UserFolder() + "/sch/schlst.qor";
    records = {test::ScheduleBytes(7, {0, 0, 10, 2, 3, 2025}, Sjis("会議")),
               test::ScheduleBytes(8, {0, 30, 9, 20, 2, 2025}, Sjis("出張")),
               test::ScheduleBytes(9, {0, 0, 15, 2, 3, 2025}, Sjis("来客"))};
  }
  void TearDown() override { unsetenv("QOR_WINDIR"); }

  void Open() {
    args.connected = true;
    args.mainWindow = static_cast<int>(main.registration.Handle());
    args.userFolder = pc.UserFolder() + "/";
    args.iniName = "qor.ini";
    args.loginName = "yamada";
    own.name = "山田太郎";
    doc = std::make_unique<CQorCaleDoc>(context);
    frame = std::make_unique<CQorFrame>(program, args.UserSettingsPath());
    frame->Create();
    view = new V(*frame, *doc);
    view->SetStarter([this](const std::string& line) {
      started.push_back(line);
      return true;
    });
    frame->SetView(view);
    view->OnInitialUpdate();
    frame->show();
  }
  CCalendarView& Form() const { return *view->Form(); }
  CScheduleView& List() const { return *view->List(); }
  CalendarDate Selected() const { return Form().SelectedDate(); }
  std::vector<std::string> Titles() const {
    std::vector<std::string> titles;
    for (int row = 0; row < List().model()->rowCount(); ++row) {
      titles.push_back(List().model()->index(row, 2).data().toString().toStdString());
    }
    return titles;
  }
  void SelectRow(int row) { List().setCurrentIndex(List().model()->index(row, 0)); }
  std::string Line(const std::string& start, const std::string& rest) const {
    return start + " QorConnect " + std::to_string(args.mainWindow) + " " +
           std::to_string(frame->Handle()) + " " + pc.UserFolder() + " qor.ini " + rest + " yamada";
  }

  test::JapanClock clock;
  test::ProgramSandbox pc;
  MainStandIn main;
  const ProgramInfo& program = *FindProgram("QorCale");
  std::string schedules;
  std::vector<std::string> records;
  ConnectArgs args;
  UserRecord own;
  ProgramContext context{program, args, own};
  std::unique_ptr<CQorCaleDoc> doc;
  std::unique_ptr<CQorFrame> frame;
  V* view = nullptr;
  std::vector<std::string> started;
};

TEST_F(CalendarWindowTest, NavigationMovesTheDateTheEventsYearAndTheCommands) {
  Open();
  EXPECT_EQ(doc->Title().toStdString(), "山田太郎");
  EXPECT_EQ(Form().findChild<QLabel*>(QString::number(CCalendarView::kClock))->text(), QStringLiteral("09:15:30"));
  ASSERT_EQ(Selected(), CalendarDate(2025, 4, 1));
  EXPECT_EQ(doc->Events().ExpandedYear(), 2025);
  struct Step {
    int command;
    CalendarDate after;
    int expandedYear;
  };
  const Step steps[] = {
      {V::kNextMonth, {2025, 5, 1}, 2025}, {V::kNextWeek, {2025, 5, 8}, 2025},
      {V::kNextYear, {2026, 5, 8}, 2026},  {V::kPrevWeek, {2026, 5, 1}, 2026},
      {V::kPrevMonth, {2026, 4, 1}, 2026}, {V::kPrevYear, {2025, 4, 1}, 2025},
      {V::kPrevWeek, {2025, 3, 25}, 2025}, {V::kToday, {2025, 4, 1}, 2025},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.command);
    ASSERT_TRUE(frame->RunCommand(step.command));
    EXPECT_EQ(Selected(), step.after);
    EXPECT_EQ(Form().Grid()->GetSelectedDate(), step.after);
    EXPECT_EQ(doc->Events().ExpandedYear(), step.expandedYear);
    EXPECT_EQ(frame->Action(V::kWhereabouts)->isEnabled(), step.after.Jdn() >= CalendarDate(2025, 4, 1).Jdn());
  }
  // Past midnight the selected day lies in the past: 行先 is off from the next tick on.
  ASSERT_TRUE(frame->Action(V::kWhereabouts)->isEnabled());
  Clock::SetForTest(test::JapanTime(2025, 4, 2, 0, 0, 1));
  EXPECT_TRUE(WaitFor([&] { return !frame->Action(V::kWhereabouts)->isEnabled(); }));
  Clock::SetForTest(test::kTestMoment);
  EXPECT_TRUE(WaitFor([&] { return frame->Action(V::kWhereabouts)->isEnabled(); }));
  const std::string line = Form().DateLineText().toStdString();
  EXPECT_EQ(line.rfind("2025年 04月 01日　", 0), 0u) << line;
  EXPECT_TRUE(line.ends_with("　" + CalendarDate(2025, 4, 1).KanshiText())) << line;

  // 週間 and 月間 switch the grid and their check marks.
  frame->RunCommand(V::kWeekView);
  EXPECT_TRUE(Form().Grid()->Model().IsWeekView());
  EXPECT_EQ(doc->viewType, 7);
  EXPECT_TRUE(frame->Action(V::kWeekView)->isChecked());
  EXPECT_FALSE(frame->Action(V::kMonthView)->isChecked());
  frame->RunCommand(V::kMonthView);
  EXPECT_FALSE(Form().Grid()->Model().IsWeekView());
  EXPECT_TRUE(frame->Action(V::kMonthView)->isChecked());
}

// The tool bar and the 表示 menu hold the calendar's commands in their order ("-" a separator).
TEST_F(CalendarWindowTest, ToolBarAndViewMenuInTheirOrder) {
  Open();
  auto texts = [](const QList<QAction*>& actions) {
    std::vector<std::string> shown;
    for (const QAction* action : actions) {
      shown.push_back(action->isSeparator() ? "-" : action->text().toStdString());
    }
    return shown;
  };
  EXPECT_EQ(texts(frame->ToolBar()->actions()),
            (std::vector<std::string>{"前年", "前月", "先週", "今日", "来週", "来月", "来年", "-",
                                      "何日後、何日前", "日付指定", "-", "月間", "週間", "-", "行先",
                                      "-", "印刷(&P)...", "ﾊﾞｰｼﾞｮﾝ情報(&A)...", "ﾍﾙﾌﾟ"}));
  const QMenu* menu = frame->menuBar()->actions().value(0)->menu();
  ASSERT_TRUE(menu);
  EXPECT_EQ(menu->title(), QStringLiteral("表示(&V)"));
  EXPECT_EQ(texts(menu->actions()),
            (std::vector<std::string>{"ﾂｰﾙ ﾊﾞｰ(&T)", "ｽﾃｰﾀｽ ﾊﾞｰ(&S)", "ｶﾚﾝﾀﾞｰ ﾌｫﾝﾄ", "ｽｹｼﾞｭｰﾙ ﾌｫﾝﾄ",
                                      "-", "ｱﾌﾟﾘｹｰｼｮﾝの終了(&X)"}));
}

TEST_F(CalendarWindowTest, CommandsStartTheEntriesWithTheirLines) {
  WriteBytes(schedules, records[0]);
  Open();
  frame->RunCommand(V::kSchedule);
  frame->RunCommand(V::kEvent);
  frame->RunCommand(V::kWhereabouts);
  frame->RunCommand(V::kEditSchedule);  // no row selected: nothing
  SelectRow(0);
  frame->RunCommand(V::kEditSchedule);
  frame->RunCommand(V::kPrevWeek);
  frame->RunCommand(V::kWhereabouts);  // a past day: nothing
  EXPECT_EQ(started, (std::vector<std::string>{Line("QorISche", "20250401 0 0"),
                                               Line("QorIEven", "20250401 0 0"),
                                               Line("QorIBord", "001 20250401"),
                                               Line("QorISche", "19970622 1 7")}));
}

TEST_F(CalendarWindowTest, ListIsSortedByStartAndDeletionRewritesTheFileAndTellsTheMainWindow) {
  // In file order the day of 2 April holds 来客 (15:00) before 会議 (10:00).
  const std::string list = records[2] + records[0] + records[1];
  WriteBytes(schedules, list);
  Open();
  EXPECT_EQ(Titles(), (std::vector<std::string>{"出張", "会議", "来客"}));
  EXPECT_EQ(List().model()->index(0, 0).data().toString().toStdString(), "2025/03/20 09:30");
  // The opening sort is no click: the first click on 開始日時 sorts ascending, the next descending.
  emit List().header()->sectionClicked(0);
  EXPECT_EQ(Titles(), (std::vector<std::string>{"出張", "会議", "来客"}));
  emit List().header()->sectionClicked(0);
  EXPECT_EQ(Titles(), (std::vector<std::string>{"来客", "会議", "出張"}));
  uint32_t colour = 0;
  EXPECT_EQ(Form().Grid()->Model().DayText({2025, 4, 2}, &colour), "2  (2)\n来客  会議  ");

  WriteBytes(pc.UserFolder() + "/sch/s0000007.txt", "detail");
  // Cancel changes nothing and tells no one.
  SelectRow(1);
  {
    test::MessageCapture boxes({MessageAnswer::kCancel});
    frame->RunCommand(V::kDeleteSchedule);
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].caption, "ＭＯＲＵＫＡ　カレンダー");
    EXPECT_EQ(boxes.Shown()[0].text, "削除しますか？");
    EXPECT_EQ(boxes.Shown()[0].buttons, MessageButtons::kOkCancel);
    EXPECT_EQ(boxes.Shown()[0].icon, MessageIcon::kQuestion);
  }
  EXPECT_EQ(ReadBytes(schedules), list);

  test::MessageCapture boxes({MessageAnswer::kOk});
  frame->RunCommand(V::kDeleteSchedule);
  EXPECT_EQ(ReadBytes(schedules), records[2] + records[1]);
  EXPECT_EQ(Titles(), (std::vector<std::string>{"出張", "来客"}));
  EXPECT_EQ(Form().Grid()->Model().DayText({2025, 4, 2}, &colour), "2  (1)\n来客  ");
  EXPECT_TRUE(WaitFor([&] { return main.reloads == 1; }));
  EXPECT_EQ(ReadBytes(pc.UserFolder() + "/sch/s0000007.txt"), "detail");

  // OK with no row selected deletes nothing and still tells the main window.
  boxes.Answer(MessageAnswer::kOk);
  frame->RunCommand(V::kDeleteSchedule);
  EXPECT_EQ(ReadBytes(schedules), records[2] + records[1]);
  EXPECT_TRUE(WaitFor([&] { return main.reloads == 2; }));
}

// A schedule saved by another program while "削除しますか？" is open reloads the list behind
// the box (the rows refill, nothing selected): OK still deletes the schedule that was asked
// about, and only that one.
TEST_F(CalendarWindowTest, ReloadBehindTheDeletionQuestionStillDeletesTheChosenSchedule) {
  WriteBytes(schedules, records[0] + records[1]);
  Open();
  ASSERT_EQ(Titles(), (std::vector<std::string>{"出張", "会議"}));
  SelectRow(1);
  test::MessageCapture boxes({MessageAnswer::kOk});
  boxes.OnShown([&] {
    WriteBytes(schedules, records[0] + records[1] + records[2]);
    view->OnRelayedMessage(WM_RELOAD_SCHEDULES);
  });
  frame->RunCommand(V::kDeleteSchedule);
  EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"削除しますか？"});
  EXPECT_EQ(ReadBytes(schedules), records[1] + records[2]);
  EXPECT_EQ(Titles(), (std::vector<std::string>{"出張", "来客"}));
}

// The user's events in the grid, expanded around the year shown: a holiday its weekend shift
// moved reads "振替休日" on the day it moved to, every day of a span shows its title, and a
// birthday its age in the cell's year.
TEST_F(CalendarWindowTest, EventsOfTheListShowInTheGridOfTheYearShown) {
  // A yearly event from its start day on, within 1948 to 2100.
  auto yearly = [](const std::string& title, test::StampDay start, int category) {
    test::EventFields e;
    e.title = Sjis(title);
    e.start = e.end = e.periodStart = start;
    e.periodEnd = {2100, 12, 31};
    e.category = category;
    return e;
  };
  test::EventFields constitution = yearly("憲法記念日", {1948, 5, 3}, 2);
  constitution.shift = 320;
  constitution.holidayColor = 1;
  test::EventFields span = yearly("連休", {1998, 5, 6}, 2);
  span.end = {1998, 5, 8};
  span.rule = 1;
  const test::EventFields birthday = yearly("花子", {1960, 5, 10}, 4);
  WriteBytes(pc.UserFolder() + "/evn/evnlst.qor", test::EventListBytes({constitution, span, birthday}));
  Open();
  Form().MoveTo({1998, 5, 10});
  EXPECT_EQ(doc->Events().ExpandedYear(), 1998);
  EXPECT_EQ(Form().DateLineText().toStdString(),
            "1998年 05月 10日　（旧暦 04月 15日 赤口）　" + CalendarDate(1998, 5, 10).KanshiText());
  const CalendarGridModel& grid = Form().Grid()->Model();
  auto day = [&](int d) {
    uint32_t colour = 0;
    return grid.DayText({1998, 5, d}, &colour);
  };
  EXPECT_EQ(day(4), "4  (1)\n振替休日  ");
  for (int d : {6, 7, 8}) EXPECT_EQ(day(d), std::to_string(d) + "  (1)\n連休  ");
  EXPECT_EQ(day(10), "10  (1)\n花子 38 歳  ");
  uint32_t colour = 0;
  grid.DayText({1998, 5, 4}, &colour);
  EXPECT_EQ(colour, 255u);  // the holiday colour's default

  frame->RunCommand(V::kNextYear);
  EXPECT_EQ(doc->Events().ExpandedYear(), 1999);
  EXPECT_EQ(grid.DayText({1999, 5, 3}, &colour), "3  (1)\n憲法記念日  ");
  EXPECT_EQ(grid.DayText({1999, 5, 10}, &colour), "10  (1)\n花子 39 歳  ");
}

// A list of bad length read anew is told while the list shows no row of the schedules it
// freed; the grid and the list are empty after it.
TEST_F(CalendarWindowTest, ReloadOfABadListIsToldWithNoRowLeftOfTheFreedSchedules) {
  WriteBytes(schedules, records[0] + records[1]);
  Open();
  ASSERT_EQ(Titles().size(), 2u);
  WriteBytes(schedules, records[0] + "x");
  std::vector<std::pair<std::string, int>> told;
  SetMessagePresenter([&](const MessageRequest& request) {
    List().grab();
    Form().Grid()->grab();
    told.emplace_back(request.text, List().model()->rowCount());
    return MessageAnswer::kOk;
  });
  view->OnRelayedMessage(WM_RELOAD_SCHEDULES);
  SetMessagePresenter(nullptr);
  EXPECT_EQ(told, (std::vector<std::pair<std::string, int>>{{schedules + "ファイルの形式が違います", 0}}));
  EXPECT_TRUE(Titles().empty());
  uint32_t colour = 0;
  EXPECT_EQ(Form().Grid()->Model().DayText({2025, 4, 2}, &colour), "2\n");
}

// The first schedule of today or later is scrolled into view.
TEST_F(CalendarWindowTest, ListOpensAtTheFirstScheduleOfToday) {
  std::string many;
  for (int i = 1; i <= 60; ++i) many += test::ScheduleBytes(i, {0, i % 60, 8, 1, 1, 2025}, "past" + std::to_string(i));
  many += test::ScheduleBytes(99, {0, 0, 8, 1, 3, 2025}, "today");
  WriteBytes(schedules, many);
  Open();
  ASSERT_EQ(Titles().back(), "today");
  const QModelIndex today = List().model()->index(60, 0);
  EXPECT_TRUE(WaitFor([&] { return List().viewport()->rect().intersects(List().visualRect(today)); }));
  EXPECT_FALSE(List().viewport()->rect().intersects(List().visualRect(List().model()->index(0, 0))));
}

// The schedule entry, started as its own process with the calendar's frame as its caller,
// saves a schedule; its notification makes the calendar read both lists anew.
TEST_F(CalendarWindowTest, ScheduleSavedByTheEntryReloadsTheList) {
  WriteBytes(schedules, records[1]);
  Open();
  ASSERT_EQ(Titles(), (std::vector<std::string>{"出張"}));
  WriteBytes(pc.Answers(), "OK\n");
  auto entry = pc.Start("QorISche",
                        "QorConnect 0 " + std::to_string(frame->Handle()) + " " + pc.UserFolder() +
                            " qor.ini 20250407 0 0 yamada",
                        {"QOR_NOW=" + std::to_string(test::kTestMoment), "TZ=JST-9",
                         "QOR_UI_ANSWERS=" + pc.Answers()});
  auto entryFrame = test::WaitForFrame(*entry, "QorISche");
  ASSERT_TRUE(entryFrame);
  PostWindowMessage(entryFrame->handle, WM_COMMAND, 32771);
  ASSERT_TRUE(WaitFor([&] { return Titles().size() == 2; }));
  EXPECT_EQ(List().model()->index(1, 0).data().toString().toStdString(), "2025/04/07 00:00");
  EXPECT_EQ(doc->Schedules().Count(), 2);
  EXPECT_TRUE(entry->waitForFinished(15000));
}

TEST_F(CalendarWindowTest, SettingsReloadAndWhatTheWindowKeepsAtClose) {
  WriteBytes(pc.UserFolder() + "/qor.ini",
             "[Calendar]\r\nDayCount=1\r\n[Personal]\r\nBirthDay=19600510\r\n");
  Open();
  EXPECT_EQ(Form().DayCountBox()->count(), 3);
  EXPECT_EQ(Form().DayCountBox()->currentIndex(), 1);
  EXPECT_EQ(Form().DayCountBox()->itemText(2).toStdString(), "誕生日まで 39 日です");

  WriteBytes(pc.UserFolder() + "/qor.ini",
             "[Calendar]\r\nDayCount=2\r\nStart=1\r\nType=7\r\nSaturdayColor=65280\r\n"
             "[Personal]\r\nBirthDay=19600402\r\n");
  PostWindowMessage(frame->Handle(), WM_RELOAD_SETTINGS);
  ASSERT_TRUE(WaitFor([&] { return Form().Grid()->Model().FirstWeekday() == 1; }));
  EXPECT_EQ(Form().Grid()->Model().WeekdayColor(6), 65280u);
  EXPECT_EQ(Form().DayCountBox()->itemText(2).toStdString(), "誕生日まで 1 日です");
  EXPECT_EQ(Form().DayCountBox()->currentIndex(), 2);
  // The view shown stays until it is switched.
  EXPECT_EQ(doc->viewType, 31);
  EXPECT_FALSE(Form().Grid()->Model().IsWeekView());

  frame->RunCommand(V::kWeekView);
  view->OnDestroyView();
  const std::string settings = ReadBytes(pc.UserFolder() + "/qor.ini");
  for (const char* line : {"DayCount=2\r\n", "Type=7\r\n", "cyCur=200\r\n", "cyMin=0\r\n",
                           "CalePosi00=100\r\n", "CalePosi02=100\r\n"}) {
    EXPECT_NE(settings.find(line), std::string::npos) << line << settings;
  }

  // A birthday removed takes its counts with it.
  WriteBytes(pc.UserFolder() + "/qor.ini", "[Calendar]\r\nDayCount=2\r\nStart=2\r\n");
  PostWindowMessage(frame->Handle(), WM_RELOAD_SETTINGS);
  ASSERT_TRUE(WaitFor([&] { return Form().Grid()->Model().FirstWeekday() == 2; }));
  EXPECT_EQ(Form().DayCountBox()->count(), 0);
  frame->RunCommand(V::kNextWeek);
  EXPECT_EQ(Form().DayCountBox()->count(), 0);
}

// The printout is the schedule list as shown, over as many pages as it needs, each with the
// calendar's title line and the column headings.
TEST_F(CalendarWindowTest, PrintsTheListOverPages) {
  if (std::system("command -v pdftotext >/dev/null 2>&1") != 0) GTEST_SKIP() << "no pdftotext";
  std::string many;
  for (int i = 1; i <= 40; ++i) many += test::ScheduleBytes(i, {0, 0, 9, i % 28 + 1, 4, 2025}, "plan" + std::to_string(i));
  WriteBytes(schedules, many);
  Open();
  const std::string pdf = pc.Root() + "/list.pdf";
  {
    QPdfWriter writer(QString::fromStdString(pdf));
    writer.setResolution(72);
    writer.setPageSize(QPageSize(QPageSize::A6));
    ASSERT_TRUE(view->Print(&writer));
  }
  const std::string text = pc.Root() + "/list.txt";
  ASSERT_EQ(std::system(("pdftotext -layout '" + pdf + "' '" + text + "'").c_str()), 0);
  const QStringList pages = QString::fromStdString(ReadBytes(text)).split(QChar('\f'), Qt::SkipEmptyParts);
  ASSERT_GT(pages.size(), 1);
  for (const QString& page : pages) {
    // pdftotext spreads the full-width blanks of the title.
    EXPECT_TRUE(page.contains(QRegularExpression(QStringLiteral("ＭＯＲＵＫＡ\\s+カレンダー\\s+：\\s+2025/04/01 09:15"))))
        << page.toStdString();
    EXPECT_TRUE(page.contains(QStringLiteral("予定")));
  }
  for (int i = 1; i <= 40; ++i) {
    EXPECT_TRUE(pages.join(QString()).contains(QRegularExpression(QStringLiteral("\\bplan%1\\b").arg(i)))) << i;
  }
}

// The day list of 日付指定 follows the month and the year; a day the month lacks leaves none
// chosen, and OK then keeps the dialog open.
TEST(DateChoiceDlgTest, DayListFollowsTheChosenMonth) {
  test::App();
  CDateChoiceDlg dialog({2025, 1, 31});
  auto* year = dialog.findChild<QComboBox*>(QString::number(CDateChoiceDlg::kYear));
  auto* month = dialog.findChild<QComboBox*>(QString::number(CDateChoiceDlg::kMonth));
  auto* day = dialog.findChild<QComboBox*>(QString::number(CDateChoiceDlg::kDay));
  ASSERT_TRUE(year && month && day);
  EXPECT_EQ(year->currentText(), QStringLiteral("2025"));
  EXPECT_EQ(day->count(), 31);
  month->setCurrentIndex(1);
  EXPECT_EQ(day->count(), 28);
  EXPECT_EQ(day->currentIndex(), -1);
  dialog.accept();
  EXPECT_EQ(dialog.result(), QDialog::Rejected);
  year->setEditText(QStringLiteral("2024"));
  EXPECT_EQ(day->count(), 29);
  day->setCurrentIndex(28);
  month->setCurrentIndex(2);
  EXPECT_EQ(day->count(), 31);
  EXPECT_EQ(dialog.Date(), CalendarDate(2024, 3, 29));
  dialog.accept();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

}  // namespace
}  // namespace qor
