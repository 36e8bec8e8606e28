/*
 * Checks how message boxes and modal dialogs are answered and logged. A box takes its answer from
 * the file named in QOR_UI_ANSWERS if that is set, otherwise from the installed presenter, and
 * with neither from its first button; the result then goes to the QOR_UI_LOG file as one JSON
 * line. The environment variables, presenter, application title and reading position in the
 * answers belong to the whole process, so the fixture sets them anew before each test. The later
 * tests add child processes sharing one log, real Qt boxes clicked from a timer, and a dialog
 * whose own check opens a box.
 */
#include "platform/message_box.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QTimer>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "support/qt_test_app.h"
#include "platform/widgets/modal_dialog.h"
#include "platform/widgets/widget_message_presenter.h"
#include "support/file_bytes.h"
#include "support/temp_folder.h"

namespace {

using qor::MessageAnswer;
using qor::MessageButtons;
using qor::MessageIcon;

class MessageBoxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = qor::test::MakeTempFolder();
    ASSERT_FALSE(folder_.empty());
    log_ = folder_ + "/ui.log";
    answers_ = folder_ + "/answers.txt";
    setenv("QOR_UI_LOG", log_.c_str(), 1);
    unsetenv("QOR_UI_ANSWERS");
    qor::ResetScriptedAnswers();
    // With no presenter and no answers file a box returns its first button without showing
    // anything.
    qor::SetMessagePresenter(nullptr);
    qor::SetApplicationTitle("ＭＯＲＵＫＡ　掲示板");
  }
  // The variables and the presenter would otherwise reach later tests in this process. The title
  // may stay, as SetUp sets it again.
  void TearDown() override {
    unsetenv("QOR_UI_LOG");
    unsetenv("QOR_UI_ANSWERS");
    qor::SetMessagePresenter(nullptr);
  }

  // The reset makes reading start at the first line again. Without it a second script in the same
  // test would be read from where the previous one stopped.
  void Script(const std::string& answers) {
    qor::test::WriteBytes(answers_, answers);
    setenv("QOR_UI_ANSWERS", answers_.c_str(), 1);
    qor::ResetScriptedAnswers();
  }

  std::string folder_;
  std::string log_;
  std::string answers_;
};

TEST_F(MessageBoxTest, LogLinesAreExactJson) {
  EXPECT_EQ(qor::ShowMessage("ＭＯＲＵＫＡ", "終了しますか？", MessageButtons::kOkCancel,
                             MessageIcon::kQuestion),
            MessageAnswer::kOk);
  EXPECT_EQ(qor::ShowAppMessage("\"C:\\net\\001\"\r\n\tタイムオーバ！！\x01\x7f",
                                MessageButtons::kYesNo),
            MessageAnswer::kYes);
  // A byte outside UTF-8 (here CP932 of あ) still gives a valid line.
  qor::ShowMessage("x", "\x82\xa0|\xe3\x81", MessageButtons::kRetryCancel);
  qor::ShowMessage("x", "", MessageButtons::kYesNoCancel);
  qor::ShowMessage("", "旧パスワードに誤りがあります");  // an empty caption stays empty
  qor::LogModalDialog("ＭＯＲＵＫＡ　環境設定", "Cancel");
  EXPECT_EQ(qor::test::ReadLines(log_),
            (std::vector<std::string>{
                R"({"caption":"ＭＯＲＵＫＡ","text":"終了しますか？","buttons":"OKCancel","answer":"OK"})",
                R"({"caption":"ＭＯＲＵＫＡ　掲示板","text":"\"C:\\net\\001\"\r\n\tタイムオーバ！！\u0001)"
                "\x7f"
                R"(","buttons":"YesNo","answer":"Yes"})",
                R"({"caption":"x","text":"\ufffd\ufffd|\ufffd\ufffd","buttons":"RetryCancel","answer":"Retry"})",
                R"({"caption":"x","text":"","buttons":"YesNoCancel","answer":"Yes"})",
                R"({"caption":"","text":"旧パスワードに誤りがあります","buttons":"OK","answer":"OK"})",
                R"({"caption":"ＭＯＲＵＫＡ　環境設定","text":"","buttons":"dialog","answer":"Cancel"})",
            }));
}

TEST_F(MessageBoxTest, ScriptedAnswersAreTakenInOrderInsteadOfThePresenter) {
  // Has to stay 0 while an answers file is set, even for the last box, which finds no answer left.
  int presented = 0;
  qor::SetMessagePresenter([&](const qor::MessageRequest&) {
    ++presented;
    return MessageAnswer::kCancel;
  });
  // The blank line is skipped, so the second box gets "cancel". The final OK has no line end and
  // still counts as an answer.
  Script("No\n\n  cancel \r\nRetry\nYes\nMaybe\nOK");
  struct Box {
    MessageButtons buttons;
    MessageAnswer answer;
  } boxes[] = {
      {MessageButtons::kYesNoCancel, MessageAnswer::kNo},
      {MessageButtons::kYesNoCancel, MessageAnswer::kCancel},  // case and blanks ignored
      {MessageButtons::kRetryCancel, MessageAnswer::kRetry},
      {MessageButtons::kOkCancel, MessageAnswer::kOk},  // "Yes" is no button here: the first
      {MessageButtons::kYesNo, MessageAnswer::kYes},     // "Maybe" is used up as the default
      {MessageButtons::kOk, MessageAnswer::kOk},
      {MessageButtons::kRetryCancel, MessageAnswer::kRetry},  // none left: the first button
  };
  for (const Box& box : boxes) EXPECT_EQ(qor::ShowMessage("c", "t", box.buttons), box.answer);
  EXPECT_EQ(presented, 0);
  // Answers added later are read where the last one ended.
  std::string more = qor::test::ReadBytes(answers_) + "\nCancel\n";
  // The old bytes stay in front, so the kept position still fits: the added line end only closes
  // "OK", and Cancel comes next. Script() would start over at "No", which is no button of an
  // OK/Cancel box and would give OK.
  qor::test::WriteBytes(answers_, more);
  EXPECT_EQ(qor::ShowMessage("c", "t", MessageButtons::kOkCancel), MessageAnswer::kCancel);

  unsetenv("QOR_UI_ANSWERS");
  // Cancel can only come from the presenter here, since the default would be OK.
  EXPECT_EQ(qor::ShowMessage("c", "t", MessageButtons::kOkCancel), MessageAnswer::kCancel);
  EXPECT_EQ(presented, 1);
  // Seven boxes from the table, the one after the added answer and the one presented: 9 lines.
  EXPECT_EQ(qor::test::ReadLines(log_).size(), std::size(boxes) + 2);
}

TEST_F(MessageBoxTest, ProcessesShareTheLogAndEachReadsTheAnswersFromTheStart) {
  qor::test::App();
  Script("No\nCancel\n");
  constexpr int kBoxes = 300;
  QProcess processes[2];
  std::set<std::string> pids;
  for (QProcess& process : processes) {
    // The children inherit both variables from this process. Both are started before either is
    // waited for, so that their writes to the log can overlap.
    process.start(QOR_TEST_BIN_DIR "/qor_ui_boxes", {QString::number(kBoxes)});
    ASSERT_TRUE(process.waitForStarted(5000));
    pids.insert(std::to_string(process.processId()));
  }
  std::vector<std::string> expected = {"No", "Cancel"};
  // Two scripted answers, then 298 times the first button.
  expected.resize(kBoxes, "Yes");
  for (QProcess& process : processes) {
    ASSERT_TRUE(process.waitForFinished(20000));
    const QStringList answers =
        QString::fromUtf8(process.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    std::vector<std::string> got;
    for (const QString& answer : answers) got.push_back(answer.toStdString());
    EXPECT_EQ(got, expected);
  }
  // Every line whole, each process's boxes in its own order.
  std::vector<int> next(2, 0);
  for (const std::string& line : qor::test::ReadLines(log_)) {
    // 11 is the length of "caption":" with its quotes and colon, so open is the first character of
    // the pid.
    const size_t open = line.find("\"caption\":\"") + 11;
    const std::string pid = line.substr(open, line.find('"', open) - open);
    ASSERT_TRUE(pids.count(pid)) << line;
    const int which = pid == *pids.begin() ? 0 : 1;
    // Lines of the two processes may mix freely, but each process's own box numbers must run 0, 1,
    // 2 without a gap.
    const int n = next[which]++;
    EXPECT_EQ(line, R"({"caption":")" + pid + R"(","text":"箱 )" + std::to_string(n) +
                        R"(","buttons":"YesNoCancel","answer":")" + expected[n] + "\"}");
  }
  EXPECT_EQ(next, (std::vector<int>{kBoxes, kBoxes}));
}

// Runs check on the message box once it is up, then clicks the button with the given text.
void OnBox(const std::function<void(QMessageBox&)>& check, const QString& click) {
  // ShowMessage blocks until the box is answered, so this must be queued before the call and runs
  // inside the box's event loop. The captures are copies because OnBox has returned by then.
  QTimer::singleShot(0, [=] {
    qor::test::WaitFor([] { return qobject_cast<QMessageBox*>(QApplication::activeModalWidget()); });
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) return;
    check(*box);
    for (QAbstractButton* button : box->buttons()) {
      // A text that matches no button clicks nothing and leaves the box open.
      if (button->text() == click) button->click();
    }
  });
}

// A set, because the order of the buttons depends on the platform's style.
std::set<QString> ButtonTexts(QMessageBox& box) {
  std::set<QString> texts;
  for (QAbstractButton* button : box.buttons()) texts.insert(button->text());
  return texts;
}

TEST_F(MessageBoxTest, WidgetPresenterShowsPlainTextWithJapaneseButtons) {
  qor::test::App();
  qor::InstallWidgetMessagePresenter();
  OnBox(
      [](QMessageBox& box) {
        EXPECT_EQ(box.windowTitle(), QString::fromUtf8("ＭＯＲＵＫＡ"));
        // The tags must appear literally; Qt's automatic format would take them for bold text.
        EXPECT_EQ(box.text(), "<b>x</b>");
        EXPECT_EQ(box.textFormat(), Qt::PlainText);
        EXPECT_EQ(box.icon(), QMessageBox::Question);
        EXPECT_EQ(ButtonTexts(box), (std::set<QString>{QString::fromUtf8("はい"),
                                                       QString::fromUtf8("いいえ"),
                                                       QString::fromUtf8("キャンセル")}));
        EXPECT_EQ(box.defaultButton()->text(), QString::fromUtf8("はい"));
      },
      QString::fromUtf8("いいえ"));
  EXPECT_EQ(qor::ShowMessage("ＭＯＲＵＫＡ", "<b>x</b>", MessageButtons::kYesNoCancel,
                             MessageIcon::kQuestion),
            MessageAnswer::kNo);
  OnBox(
      [](QMessageBox& box) {
        EXPECT_EQ(box.windowTitle(), QString::fromUtf8("ＭＯＲＵＫＡ　掲示板"));
        EXPECT_EQ(box.icon(), QMessageBox::Warning);
        EXPECT_EQ(ButtonTexts(box), (std::set<QString>{"OK", QString::fromUtf8("キャンセル")}));
      },
      QString::fromUtf8("キャンセル"));
  EXPECT_EQ(qor::ShowAppMessage("t", MessageButtons::kOkCancel, MessageIcon::kWarning),
            MessageAnswer::kCancel);
  EXPECT_EQ(qor::test::ReadLines(log_).back(),
            R"({"caption":"ＭＯＲＵＫＡ　掲示板","text":"t","buttons":"OKCancel","answer":"Cancel"})");
  // Under the wait cursor of a running command the box shows the arrow, and the wait cursor
  // comes back after it.
  QApplication::setOverrideCursor(Qt::WaitCursor);
  OnBox([](QMessageBox&) { EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::ArrowCursor); },
        "OK");
  EXPECT_EQ(qor::ShowAppMessage("t", MessageButtons::kOk, MessageIcon::kWarning), MessageAnswer::kOk);
  EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
  // Takes off the wait cursor this test pushed, as the override stack belongs to the whole
  // application.
  QApplication::restoreOverrideCursor();
}

// Accepts only once its check passed; the first OK fails the check with a message box.
class CheckedDialog : public QDialog {
 public:
  void accept() override {
    if (tries_++ == 0) {
      qor::ShowAppMessage("名前を入力してください", MessageButtons::kOk, MessageIcon::kWarning);
      // Leaves the dialog open, so it needs a further answer. The box above has already used one
      // from the same script.
      return;
    }
    QDialog::accept();
  }
  // Counts every OK, including the refused one.
  int tries_ = 0;
};

TEST_F(MessageBoxTest, ScriptedDialogsAreAnsweredThroughTheirOwnChecks) {
  qor::test::App();
  // In the first case the three OKs go to the dialog, the box of its failed check and the dialog
  // again, giving two tries. A dialog is logged when it ends, so the box's line comes first.
  // Without answers left, a dialog is rejected, while a box takes its first button.
  struct Case {
    const char* answers;
    int result;
    int tries;
    std::vector<std::string> log;
  } cases[] = {
      {"OK\nOK\nOK\n", QDialog::Accepted, 2,
       {R"({"caption":"ＭＯＲＵＫＡ　掲示板","text":"名前を入力してください","buttons":"OK","answer":"OK"})",
        R"({"caption":"ＭＯＲＵＫＡ　登録","text":"","buttons":"dialog","answer":"OK"})"}},
      {"Cancel\n", QDialog::Rejected, 0,
       {R"({"caption":"ＭＯＲＵＫＡ　登録","text":"","buttons":"dialog","answer":"Cancel"})"}},
      {"OK\n", QDialog::Rejected, 1,  // answers run out inside the check: rejected
       {R"({"caption":"ＭＯＲＵＫＡ　掲示板","text":"名前を入力してください","buttons":"OK","answer":"OK"})",
        R"({"caption":"ＭＯＲＵＫＡ　登録","text":"","buttons":"dialog","answer":"Cancel"})"}},
  };
  for (const Case& c : cases) {
    Script(c.answers);
    // Empties the log so that each case is compared with its own lines only.
    qor::test::WriteBytes(log_, "");
    CheckedDialog dialog;
    dialog.setWindowTitle(QString::fromUtf8("ＭＯＲＵＫＡ　登録"));
    EXPECT_EQ(qor::ExecModalDialog(dialog), c.result) << c.answers;
    EXPECT_EQ(dialog.tries_, c.tries) << c.answers;
    EXPECT_EQ(qor::test::ReadLines(log_), c.log) << c.answers;
  }
}

}  // namespace
