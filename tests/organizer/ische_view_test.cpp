// The schedule entry's form in the test process: what its controls show, the message and
// the focus of a value that fails, and an edit saved from the controls.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <cstdlib>
#include <filesystem>

#include "framework/widgets/qor_document.h"
#include "framework/widgets/qor_frame.h"
#include "organizer/schedule/widgets/ische_view.h"
#include "organizer/support/schedule_test_files.h"
#include "support/control_lookup.h"
#include "support/file_bytes.h"
#include "support/japan_clock.h"
#include "support/message_capture.h"
#include "support/qt_test_app.h"
#include "support/temp_folder.h"
#include "support/test_context.h"

namespace qor {
namespace {

using F = ScheduleForm;
using test::FindControl;

// Starts the schedule entry as its program would, from arguments: a date for a new schedule, or
// edit 1 and a number for a stored one. Each window reads its state from the files under net, so a
// second window shows what the first one saved.
struct FormWindow {
  FormWindow(const test::TempFolder& net, const std::string& date, int edit = 0, int number = 0)
      : program(*FindProgram("QorISche")),
        context("QorISche", test::ScheduleEntryArgs(net / "001/", date, edit, number), Yamada()),
        doc(context),
        frame(program, "") {
    // Only the user's folder is made here. The sch folder and the list in it appear with the first
    // save, which the tests use to see whether anything was written.
    std::filesystem::create_directories(net / "001");
    frame.Create();
    // Connected before the initial update, so that a title set during the update reaches the
    // frame.
    QObject::connect(&doc, &CQorDocument::titleChanged, &frame, &CQorFrame::SetDocumentTitle);
    view = new CQorIScheView(&frame, &doc);
    frame.SetView(view);
    view->OnInitialUpdate();
    frame.show();
  }
  QLineEdit* Edit(int id) { return FindControl<QLineEdit>(frame, id); }
  QString Text(int id) { return Edit(id)->text(); }

  static UserRecord Yamada() {
    UserRecord own;
    own.userNumber = 1;
    own.name = "Yamada";
    return own;
  }

  // Members are built in this order and destroyed in reverse: the document takes the context and
  // the frame takes the program, so both must come after what they use.
  const ProgramInfo& program;
  test::TestContext context;
  CQorDocument doc;
  CQorFrame frame;
  CQorIScheView* view;
};

class IScheViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Qt needs its application object before the first widget is created, and each test builds its
    // window after this.
    test::App();
    setenv("QOR_WINDIR", (net / "win").c_str(), 1);
  }
  test::JapanClock clock;
  test::TempFolder net;
};

// The proposed day comes from the date argument. Its parts are shown without leading zeros, so
// "19980305" gives month "3" and day "5".
TEST_F(IScheViewTest, ANewScheduleShowsTheProposedDayAtMidnightPersonalWithoutAlarm) {
  FormWindow window(net, "19980305");
  const std::pair<int, const char*> shown[] = {
      {F::kStartYearId, "1998"}, {F::kStartMonthId, "3"}, {F::kStartDayId, "5"},
      {F::kStartHourId, "0"},    {F::kStartMinuteId, "0"}, {F::kEndYearId, "1998"},
      {F::kEndMonthId, "3"},     {F::kEndDayId, "5"},      {F::kEndHourId, "0"},
      {F::kEndMinuteId, "0"},    {F::kLeadTimeId, "0"},
  };
  for (const auto& [id, text] : shown) EXPECT_EQ(window.Text(id), QString::fromUtf8(text)) << id;
  EXPECT_TRUE(FindControl<QRadioButton>(window.frame, F::kPersonalId)->isChecked());
  EXPECT_FALSE(FindControl<QCheckBox>(window.frame, F::kAlarmId)->isChecked());
  EXPECT_EQ(window.frame.windowTitle(), QStringLiteral("yamada - ＭＯＲＵＫＡ　スケジュール入力"));

  // The detail text scrolls vertically only; it and the three buttons follow the size.
  auto* detail = FindControl<QPlainTextEdit>(window.frame, F::kDetailId);
  EXPECT_EQ(detail->lineWrapMode(), QPlainTextEdit::WidgetWidth);
  // The size is set on the form that holds the controls and not on the frame, so the expected
  // positions do not depend on the frame's borders or bars.
  QWidget* form = detail->parentWidget();
  form->resize(600, 400);
  // A QRect made from two points includes both corners, hence the -1. At 600 by 400 the text
  // reaches from (5, 149) to (533, 394), which is 529 wide and 246 high.
  EXPECT_EQ(detail->geometry(), QRect(QPoint(5, 149), QPoint(600 - 66 - 1, 400 - 5 - 1)));
  for (int i = 0; i < 3; ++i) {
    // The three ids follow each other from kIdCut. The buttons keep their distance to the right
    // edge and are 18 high, with tops at 149, 167 and 185.
    EXPECT_EQ(FindControl<QWidget>(window.frame, CQorIScheView::kIdCut + i)->geometry(),
              QRect(QPoint(600 - 61, 149 + 18 * i), QPoint(600 - 5 - 1, 167 + 18 * i - 1)));
  }
}

// The first value that fails in the form's order is told and gets the focus; nothing is
// written and the form stays.
TEST_F(IScheViewTest, AValueThatFailsIsToldAndGetsTheFocus) {
  const std::string range = "までの整数を入力してください";
  // Two of the cases hold two bad values, to pin which one is told first: the lead time before the
  // end day, and the start minute before the start year. The year 100 has three digits, so it is
  // not taken as a year of the 1900s and falls below 1900.
  const struct {
    std::vector<std::pair<int, const char*>> typed;
    int focus;
    std::string told;
  } cases[] = {
      {{{F::kLeadTimeId, "61"}, {F::kEndDayId, "32"}}, F::kLeadTimeId, "0 から 60 " + range},
      {{{F::kEndYearId, "100"}}, F::kEndYearId, "1900 から 9999 " + range},
      {{{F::kStartMinuteId, "x"}, {F::kStartYearId, ""}}, F::kStartMinuteId, "整数を入力してください"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.told);
    // A new window for each case, so that values typed for the last one do not remain.
    FormWindow window(net, "20250407");
    for (const auto& [id, text] : c.typed) window.Edit(id)->setText(QString::fromUtf8(text));
    test::MessageCapture boxes;
    ASSERT_TRUE(window.frame.RunCommand(CQorIScheView::kIdSaveSchedule));
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{c.told});
    ASSERT_NE(window.frame.focusWidget(), nullptr);
    // Controls carry their id as object name, which is how the focused one is recognised.
    EXPECT_EQ(window.frame.focusWidget()->objectName(), QString::number(c.focus));
    EXPECT_FALSE(window.frame.IsClosed());
    EXPECT_FALSE(std::filesystem::exists(net / "001/sch/schlst.qor"));
  }
}

// A year typed with two digits is saved as a year of the 1900s.
TEST_F(IScheViewTest, ATwoDigitYearIsSavedInThe1900s) {
  {
    FormWindow window(net, "20250407");
    window.Edit(F::kStartYearId)->setText(QStringLiteral("98"));
    window.Edit(F::kEndYearId)->setText(QStringLiteral("98"));
    ASSERT_TRUE(window.frame.RunCommand(CQorIScheView::kIdSaveSchedule));
    // The window closes through a posted event after the save, so the test has to let events run
    // before it can see the result.
    EXPECT_TRUE(test::WaitFor([&] { return window.frame.IsClosed(); }));
  }
  const std::string list = test::ReadBytes(net / "001/sch/schlst.qor");
  ASSERT_EQ(list.size(), 512u);
  // The stamp holds second, minute, hour, day, month from 0 and the full year, so this is midnight
  // on 7 April 1998.
  EXPECT_EQ(list.substr(76, 12), test::Le16({0, 0, 0, 7, 3, 1998}));  // start
  // The date argument names 2025, so the 1998 shown below can only come from the stored record.
  FormWindow again(net, "20250407", 1, 1);
  EXPECT_EQ(again.Text(F::kStartYearId), QStringLiteral("1998"));
  EXPECT_EQ(again.Text(F::kEndYearId), QStringLiteral("1998"));
}

// An edit shows the stored schedule and its detail text; emptying the text deletes its file.
TEST_F(IScheViewTest, AnEditShowsTheScheduleAndAnEmptiedDetailTextGoes) {
  {
    FormWindow window(net, "20250407");
    FindControl<QComboBox>(window.frame, F::kTitleId)->setEditText(QStringLiteral("会議"));
    window.Edit(F::kStartHourId)->setText(QStringLiteral("10"));
    FindControl<QRadioButton>(window.frame, F::kCommonId)->setChecked(true);
    FindControl<QCheckBox>(window.frame, F::kAlarmId)->setChecked(true);
    window.Edit(F::kLeadTimeId)->setText(QStringLiteral("15"));
    FindControl<QPlainTextEdit>(window.frame, F::kDetailId)->setPlainText(QStringLiteral("議題"));
    // A second press before the posted close arrives saves nothing more.
    ASSERT_TRUE(window.frame.RunCommand(CQorIScheView::kIdSaveSchedule));
    window.frame.RunCommand(CQorIScheView::kIdSaveSchedule);
    EXPECT_TRUE(test::WaitFor([&] { return window.frame.IsClosed(); }));
  }
  // One record is 512 bytes, so this size shows that the second press did not add another
  // schedule.
  EXPECT_EQ(std::filesystem::file_size(net / "001/sch/schlst.qor"), 512u);
  ASSERT_TRUE(std::filesystem::exists(net / "001/sch/s0000001.txt"));
  FormWindow window(net, "20250407", 1, 1);
  EXPECT_EQ(FindControl<QComboBox>(window.frame, F::kTitleId)->currentText(), QStringLiteral("会議"));
  EXPECT_EQ(window.Text(F::kStartHourId), QStringLiteral("10"));
  EXPECT_TRUE(FindControl<QRadioButton>(window.frame, F::kCommonId)->isChecked());
  EXPECT_TRUE(FindControl<QCheckBox>(window.frame, F::kAlarmId)->isChecked());
  EXPECT_EQ(window.Text(F::kLeadTimeId), QStringLiteral("15"));
  auto* detail = FindControl<QPlainTextEdit>(window.frame, F::kDetailId);
  EXPECT_EQ(detail->toPlainText(), QStringLiteral("議題"));
  detail->clear();
  ASSERT_TRUE(window.frame.RunCommand(CQorIScheView::kIdSaveSchedule));
  EXPECT_TRUE(test::WaitFor([&] { return window.frame.IsClosed(); }));
  EXPECT_FALSE(std::filesystem::exists(net / "001/sch/s0000001.txt"));
  // The size is unchanged after the edit: the record was written over in place, not appended.
  EXPECT_EQ(std::filesystem::file_size(net / "001/sch/schlst.qor"), 512u);
}

}  // namespace
}  // namespace qor
