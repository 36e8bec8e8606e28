// The menu sheet in this process: its pages' rows over the document's entries, deletions and
// rectangle changes, the launcher files it writes, and the program items of the menus that
// follow every change.
#include <gtest/gtest.h>

#include <QApplication>
#include <QJsonObject>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <filesystem>

#include "framework/widgets/dialog_kit.h"
#include "main/main_app.h"
#include "main/support/scoped_pc.h"
#include "main/widgets/main_frame.h"
#include "main/widgets/menu_entry_dialog.h"
#include "main/widgets/menu_main_page.h"
#include "main/widgets/menu_prog_page.h"
#include "main/widgets/menu_rect_dialog.h"
#include "main/widgets/menu_sheet.h"
#include "main/widgets/qor_main_doc.h"
#include "main/widgets/qor_main_view.h"
#include "support/control_lookup.h"
#include "support/file_bytes.h"
#include "support/json_lines.h"
#include "support/stand_in_log.h"
#include "support/message_capture.h"
#include "support/qt_test_app.h"
#include "support/record_bytes.h"
#include "support/temp_folder.h"
#include "support/test_context.h"

namespace {

using namespace qor::test;
namespace fs = std::filesystem;
using Texts = std::vector<std::string>;

std::string MenuRecord(int left, int top, int right, int bottom, int id) {
  return Le16({left, top, right, bottom, id});
}

// title: CP932 bytes.
std::string ProgramRecord(int left, int top, int right, int bottom, const std::string& title,
                          const std::string& path) {
  return RecordBytes(512).Text(0, Le16({left, top, right, bottom, 0})).Text(10, title).Text(31, path).Bytes();
}

constexpr char kCalc[] = "\x95\x5C\x8C\x76\x8E\x5A";  // 表計算

class MenuSheetTest : public ::testing::Test {
 protected:
  MenuSheetTest() : pc(root.Path()) {
    App();
    net = root / "net";
    launcher = root / "launcher";
    fs::create_directories(net + "/001");
    fs::create_directories(launcher);
    for (const char* name : {"alpha", "beta", "gamma"}) {
      fs::copy_file(QOR_TEST_BIN_DIR "/qor_stand_in_program", root / name);
    }
    app.iniName = "qor.ini";
    app.netDir = net;
    app.SetUserNumber(1);
    app.ReadUserSettings();
    WriteBytes(launcher + "/menu.qor", MenuRecord(10, 10, 50, 30, 0) + MenuRecord(60, 10, 100, 30, 1) +
                                           MenuRecord(0, 0, 0, 0, 2));
    WriteBytes(launcher + "/program.qor", ProgramRecord(0, 40, 40, 60, kCalc, root / "alpha") +
                                              ProgramRecord(50, 40, 90, 60, "beta", root / "beta") +
                                              ProgramRecord(100, 40, 140, 60, "gamma", root / "gamma"));
  }

  ~MenuSheetTest() override {
    unsetenv("QOR_STANDIN_LOG");
    KillStartedStandIns(root / "standin.log");
  }

  static Texts Rows(qor::CMenuPage& page) {
    Texts rows;
    for (int row = 0; row < page.Model().rowCount(); ++row) rows.push_back(page.Model().RowText(row));
    return rows;
  }
  static void Select(qor::CMenuPage& page, int row) {
    page.List()->setCurrentIndex(page.Model().index(row));
  }
  static QPushButton* DeleteButton(qor::CMenuPage& page) {
    return FindControl<QPushButton>(page, qor::CMenuPage::kDelete);
  }

  std::vector<QJsonObject> StandIn() const { return JsonLines(root / "standin.log"); }

  TempFolder root;
  ScopedPc pc;
  std::string net, launcher;
  qor::CMainApp app;
  MessageCapture boxes;  // the launcher folder has no picture
};

TEST_F(MenuSheetTest, DeletionsAndRectanglesReachTheLauncherFilesOnOk) {
  const qor::test::TestContext programContext("QorMain");
  qor::CQorMainDoc document(programContext, launcher);
  qor::CMenuSheet sheet(document);
  qor::CMenuMainPage& functions = *sheet.MainPage();
  qor::CMenuProgPage& programs = *sheet.ProgPage();
  EXPECT_EQ(sheet.windowTitle(), "ＭＯＲＵＫＡ　メニュー設定");
  EXPECT_EQ(sheet.Pages()->tabText(0), "機能");
  EXPECT_EQ(sheet.Pages()->tabText(1), "プログラム");
  const std::string alpha = root / "alpha", beta = root / "beta", gamma = root / "gamma";
  EXPECT_EQ(Rows(functions), (Texts{"メニュー\tLEFT\tTOP\tRIGHT\tBOTTOM", "行先入力\t10\t10\t50\t30",
                                    "受信簿\t60\t10\t100\t30", "送信簿\t0\t0\t0\t0"}));
  EXPECT_EQ(Rows(programs), (Texts{"メニュー\tLEFT\tTOP\tRIGHT\tBOTTOM", "表計算\t0\t40\t40\t60\t" + alpha,
                                   "beta\t50\t40\t90\t60\t" + beta, "gamma\t100\t40\t140\t60\t" + gamma}));

  // 削除 is there only for a row whose entry can go.
  QPushButton* functionDelete = DeleteButton(functions);
  const struct {
    int row;
    bool enabled;
  } rows[] = {{0, false}, {1, true}, {3, false}, {2, true}};
  for (const auto& r : rows) {
    Select(functions, r.row);
    EXPECT_EQ(functionDelete->isEnabled(), r.enabled) << r.row;
  }
  functionDelete->click();  // 受信簿 loses its rectangle, its row stays selected
  EXPECT_EQ(functions.Model().RowText(2), "受信簿\t0\t0\t0\t0");
  EXPECT_EQ(functions.SelectedRow(), 2);
  EXPECT_FALSE(functionDelete->isEnabled());
  EXPECT_EQ(document.Entries().HitTestEntry(70, 20), -1);

  // A double-click's rectangle dialog, filled as a user would.
  QTimer::singleShot(0, [] {
    auto* dialog = qobject_cast<qor::MenuRectDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    for (const auto& [id, text] : {std::pair{1017, "5"}, {1019, "6"}, {1018, "7"}, {1020, "8"}}) {
      FindControl<QLineEdit>(*dialog, id)->setText(text);
    }
    dialog->accept();
  });
  ASSERT_TRUE(functions.EditRow(3));
  EXPECT_EQ(functions.Model().RowText(3), "送信簿\t5\t6\t7\t8");
  EXPECT_EQ(document.Entries().HitTestEntry(6, 7), 2);

  // Two program rows deleted one after the other: exactly the two selected entries go.
  Select(programs, 0);
  EXPECT_FALSE(DeleteButton(programs)->isEnabled());
  Select(programs, 1);
  DeleteButton(programs)->click();
  EXPECT_FALSE(DeleteButton(programs)->isEnabled());
  EXPECT_EQ(programs.SelectedRow(), -1);
  Select(programs, 2);
  EXPECT_EQ(programs.Model().RowText(2), "gamma\t100\t40\t140\t60\t" + gamma);
  DeleteButton(programs)->click();
  EXPECT_EQ(Rows(programs), (Texts{"メニュー\tLEFT\tTOP\tRIGHT\tBOTTOM", "beta\t50\t40\t90\t60\t" + beta}));

  sheet.accept();
  EXPECT_EQ(sheet.result(), QDialog::Accepted);
  EXPECT_EQ(ReadBytes(launcher + "/menu.qor"),
            MenuRecord(10, 10, 50, 30, 0) + MenuRecord(0, 0, 0, 0, 1) + MenuRecord(5, 6, 7, 8, 2));
  EXPECT_EQ(ReadBytes(launcher + "/program.qor"), ProgramRecord(50, 40, 90, 60, "beta", beta));
}

// Cancel writes nothing; what was deleted stays deleted in the launcher.
TEST_F(MenuSheetTest, CancelLeavesTheFilesTheLauncherKeepsTheChange) {
  const std::string menu = ReadBytes(launcher + "/menu.qor");
  const qor::test::TestContext programContext("QorMain");
  qor::CQorMainDoc document(programContext, launcher);
  {
    qor::CMenuSheet sheet(document);
    Select(*sheet.MainPage(), 1);
    DeleteButton(*sheet.MainPage())->click();
    sheet.reject();
  }
  EXPECT_EQ(document.Entries().HitTestEntry(20, 20), -1);
  EXPECT_EQ(ReadBytes(launcher + "/menu.qor"), menu);
}

// A file that cannot be written, or a list that was not read whole (its entries are not all
// in memory), is told and keeps the sheet open.
TEST_F(MenuSheetTest, AFailedSaveIsToldAndKeepsTheSheetOpen) {
  const struct {
    const char* brokenFile;
    bool readBroken;  // broken before the document reads it
    std::string text;
  } cases[] = {
      {"program.qor", false, " に書き込めません\nメニューは保存されていません"},
      {"program.qor", true, " を読み込めなかったため\nメニューは保存されていません"},
      {"menu.qor", true, " を読み込めなかったため\nメニューは保存されていません"},
  };
  for (const auto& c : cases) {
    const std::string path = launcher + "/" + c.brokenFile;
    const std::string bytes = ReadBytes(path);
    if (c.readBroken) WriteBytes(path, bytes + "x");  // not a whole number of records
    const qor::test::TestContext programContext("QorMain");
    qor::CQorMainDoc document(programContext, launcher);
    if (!c.readBroken) {
      fs::remove(path);
      fs::create_directories(path);  // cannot be written
    }
    boxes.Clear();  // the picture's and the broken file's
    qor::CMenuSheet sheet(document);
    sheet.accept();
    EXPECT_NE(sheet.result(), QDialog::Accepted) << c.brokenFile;
    EXPECT_EQ(boxes.Texts(), Texts{path + c.text}) << c.brokenFile;
    if (c.readBroken) {
      EXPECT_EQ(ReadBytes(path), bytes + "x") << c.brokenFile;  // the rest of it is kept
    }
    fs::remove_all(path);
    WriteBytes(path, bytes);
  }
}

// Each rectangle number is a whole number the launcher files can hold.
TEST_F(MenuSheetTest, TheRectangleDialogTakesWholeNumbersFromZero) {
  const struct {
    const char* left;
    const char* bottom;
    bool accepted;
    int refused;  // the edit that keeps the focus
  } cases[] = {
      {"0", "32767", true, 0}, {" 12 ", "3", true, 0}, {"-1", "3", false, 1017},
      {"1", "32768", false, 1020}, {"1.5", "3", false, 1017}, {"", "3", false, 1017},
      {"x", "y", false, 1017},
  };
  for (const auto& c : cases) {
    qor::MenuRectDialog dialog("受信簿", {1, 2, 3, 4});
    EXPECT_EQ(FindControl<QLineEdit>(dialog, 1018)->text(), "3");
    FindControl<QLineEdit>(dialog, 1017)->setText(c.left);
    FindControl<QLineEdit>(dialog, 1020)->setText(c.bottom);
    boxes.Clear();
    dialog.accept();
    EXPECT_EQ(dialog.result() == QDialog::Accepted, c.accepted) << c.left << " " << c.bottom;
    if (c.accepted) {
      EXPECT_EQ(dialog.Rect().left, std::stoi(c.left));
      EXPECT_EQ(dialog.Rect().bottom, std::stoi(c.bottom));
      EXPECT_EQ(boxes.Texts(), Texts{});
    } else {
      EXPECT_EQ(boxes.Texts(), Texts{"0 から 32767 までの整数を入力してください"});
      EXPECT_TRUE(FindControl<QLineEdit>(dialog, c.refused)->hasFocus() ||
                  dialog.focusWidget() == FindControl<QLineEdit>(dialog, c.refused));
    }
  }
}

// The menus' program items are rebuilt with every change: after an earlier entry went, each
// item still starts the entry that its caption names.
TEST_F(MenuSheetTest, AProgramItemStartsTheEntryItNamesAfterAnEarlierOneWasRemoved) {
  setenv("QOR_STANDIN_LOG", (root / "standin.log").c_str(), 1);
  const qor::test::TestContext programContext("QorMain");
  qor::CQorMainDoc document(programContext, launcher);
  qor::CMainFrame frame(app, document);
  auto* view = new qor::CQorMainView(app, document, frame);
  frame.SetView(view);
  view->OnInitialUpdate();
  QMenu* programs = frame.findChild<QMenu*>("ProgramMenu");
  ASSERT_NE(programs, nullptr);
  const auto items = [&] {
    Texts texts;
    for (QAction* item : programs->actions()) texts.push_back(item->objectName().toStdString() + " " + item->text().toStdString());
    return texts;
  };
  EXPECT_EQ(items(), (Texts{"5000 表計算", "5001 beta", "5002 gamma"}));
  {
    qor::CMenuSheet sheet(document);
    Select(*sheet.ProgPage(), 1);
    DeleteButton(*sheet.ProgPage())->click();
    EXPECT_EQ(items(), (Texts{"5000 beta", "5001 gamma"}));
    sheet.reject();
  }
  // A posted WM_COMMAND with an item's id reaches the item of the new fill.
  EXPECT_EQ(frame.Action(5000), programs->actions()[0]);
  EXPECT_EQ(frame.Action(5002), nullptr);
  programs->actions()[1]->trigger();
  ASSERT_TRUE(WaitFor([&] { return !StandIn().empty(); }));
  EXPECT_TRUE(frame.OnSysCommand(5002));  // an item of no entry any more starts nothing
  programs->actions()[0]->trigger();
  ASSERT_TRUE(WaitFor([&] { return StandIn().size() == 2; }));
  EXPECT_EQ(StandIn()[0]["program"].toString(), "gamma");
  EXPECT_EQ(StandIn()[1]["program"].toString(), "beta");

  // An entry added with a right-button drag gets its item at once.
  QTimer::singleShot(0, [this] {
    auto* dialog = qobject_cast<qor::MenuEntryDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    FindControl<QRadioButton>(*dialog, qor::MenuEntryDialog::kProgramRadio)->click();
    FindControl<QLineEdit>(*dialog, qor::MenuEntryDialog::kTitleEdit)->setText("alpha");
    FindControl<QLineEdit>(*dialog, qor::MenuEntryDialog::kFileEdit)->setText(QString::fromStdString(root / "alpha"));
    dialog->accept();
  });
  for (const auto& [type, at] : {std::pair{QEvent::MouseButtonPress, QPoint(200, 200)},
                                 {QEvent::MouseButtonRelease, QPoint(240, 220)}}) {
    QMouseEvent event(type, at, view->mapToGlobal(at), Qt::RightButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::RightButton, Qt::NoModifier);
    QApplication::sendEvent(view, &event);
  }
  EXPECT_EQ(items(), (Texts{"5000 beta", "5001 gamma", "5002 alpha"}));
  frame.EndSession();
}

}  // namespace
