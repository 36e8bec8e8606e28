/*
 * Drives the attachment box and its two dialogs on live Qt widgets, finding controls by the
 * numbers they carry as object names. The first two tests run the title dialog and the Open dialog
 * alone, each answered by a callback that is queued before the modal call. The next two test the
 * box itself through ScriptedBox, which replaces both dialogs with queued answers and counts the
 * change signals. The last one joins the parts: one click on the add button runs the real dialogs
 * in turn.
 */
#include "messaging/common/widgets/attachment_box.h"

#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include "messaging/common/widgets/file_open_dialog.h"
#include "messaging/common/widgets/file_title_dlg.h"
#include "messaging/support/mail_test_support.h"
#include "messaging/support/when_shown.h"
#include "platform/widgets/modal_dialog.h"

namespace qor {
namespace {

class AttachmentBoxTest : public ::testing::Test {
 protected:
  // Widgets need an application object, and a process may hold only one, so it is made once and
  // kept until exit. QApplication keeps references to argc and argv, so they are static to outlive
  // this call.
  static void SetUpTestSuite() {
    static int argc = 1;
    static char name[] = "attachment_box_test";
    static char* argv[] = {name, nullptr};
    if (!QApplication::instance()) new QApplication(argc, argv);
  }
};

std::vector<std::string> Lines(const QListWidget* list) {
  std::vector<std::string> lines;
  for (int i = 0; i < list->count(); ++i) lines.push_back(list->item(i)->text().toStdString());
  return lines;
}

TEST_F(AttachmentBoxTest, TitleDialogShowsThePathAndHoldsTheTitleToFiftyCp932Bytes) {
  QWidget form;
  CFileTitleDlg dialog("/home/u/<b>plan</b>.txt", &form);
  EXPECT_EQ(dialog.objectName(), "147");
  EXPECT_EQ(dialog.windowTitle(), "ファイルタイトル入力");
  auto* path = dialog.findChild<QLabel*>("1013");
  ASSERT_NE(path, nullptr);
  EXPECT_EQ(path->text(), "/home/u/<b>plan</b>.txt");
  // With automatic format detection Qt could take the tags in the path for markup and hide them.
  EXPECT_EQ(path->textFormat(), Qt::PlainText);
  bool hasHint = false;
  for (QLabel* label : dialog.findChildren<QLabel*>()) {
    hasHint = hasHint || label->text() == "選択したファイルにタイトルを付ける事が出来ます";
  }
  EXPECT_TRUE(hasHint);
  ASSERT_NE(dialog.findChild<QPushButton*>("1"), nullptr);
  EXPECT_EQ(dialog.findChild<QPushButton*>("1")->text(), "OK");

  auto* title = dialog.findChild<QLineEdit*>("1001");
  ASSERT_NE(title, nullptr);
  // The limit counts CP932 bytes, not characters. Each あ takes two, so 24 of them and x make 49; y
  // fills the fiftieth byte and z is refused.
  QString twentyFour;
  for (int i = 0; i < 24; ++i) twentyFour += QString::fromUtf8("あ");
  title->insert(twentyFour + "x");  // 49 bytes
  title->insert(QString::fromUtf8("い"));  // would be 51: refused whole
  EXPECT_EQ(title->text(), twentyFour + "x");
  title->insert("y");
  title->insert("z");
  EXPECT_EQ(title->text(), twentyFour + "xy");
  title->clear();
  title->insert(QString::fromUtf8("絵\xF0\x9F\x98\x80"));  // no CP932 form
  EXPECT_EQ(title->text(), "");

  title->setText("Plan");
  // Queued first, because ExecModalDialog returns only after something has closed the dialog.
  test::WhenShown<CFileTitleDlg>([](CFileTitleDlg* shown) {
    shown->findChild<QPushButton*>("1")->click();
  });
  EXPECT_EQ(ExecModalDialog(dialog), QDialog::Accepted);
  EXPECT_EQ(dialog.Title(), "Plan");
  test::WhenShown<CFileTitleDlg>([](CFileTitleDlg* shown) { shown->reject(); });
  EXPECT_EQ(ExecModalDialog(dialog), QDialog::Rejected);
}

TEST_F(AttachmentBoxTest, OpenDialogHasTheTitleAndFiltersAndReturnsTheChosenFile) {
  // The label keeps its (*.*) but the pattern becomes *, because the wildcard *.* asks for a dot
  // in the name and would pass over a file such as Makefile.
  EXPECT_EQ(QtNameFilters(CAttachmentBox::kDialogFilter),
            (QStringList{"All (*.*) (*)", "Txt (*.txt) (*.txt)"}));
  test::TempFolder folder;
  test::WriteBytes(folder / "Makefile", "all:\n");
  QWidget form;
  test::WhenShown<QFileDialog>([&](QFileDialog* dialog) {
    EXPECT_EQ(dialog->windowTitle(), "ＭＯＲＵＫＡ　メール添付ファイル複写");
    // This lookup relies on Qt's own file dialog; a native one has no such child widget.
    auto* types = dialog->findChild<QComboBox*>("fileTypeCombo");
    ASSERT_NE(types, nullptr);
    ASSERT_EQ(types->count(), 2);
    EXPECT_EQ(types->itemText(0), "All (*.*)");
    EXPECT_EQ(types->itemText(1), "Txt (*.txt)");
    dialog->setDirectory(QString::fromStdString(folder.Path()));
    dialog->selectFile(QString::fromStdString(folder / "Makefile"));
    // QFileDialog declares accept() protected, so it is called through the public QDialog slot.
    // The call is virtual and still runs the file dialog's own checks.
    static_cast<QDialog*>(dialog)->accept();
  });
  EXPECT_EQ(ChooseFileToOpen(&form, CAttachmentBox::kDialogTitle, CAttachmentBox::kDialogFilter),
            folder / "Makefile");
  test::WhenShown<QFileDialog>([](QFileDialog* dialog) { dialog->reject(); });
  EXPECT_EQ(ChooseFileToOpen(&form, CAttachmentBox::kDialogTitle, CAttachmentBox::kDialogFilter),
            std::nullopt);
}

// A box whose dialogs answer from queues.
struct ScriptedBox {
  // The callbacks capture this, so a ScriptedBox must stay where it was built. The form is
  // declared before the box because the box is constructed on it and has to be destroyed first.
  explicit ScriptedBox(AttachmentBoxOptions options = {}) : box(&form, options) {
    // An empty queue answers like a cancelled Open dialog.
    box.SetFileChooser([this]() -> std::optional<std::string> {
      if (files.empty()) return std::nullopt;
      std::string next = files.front();
      files.erase(files.begin());
      return next;
    });
    // Each chosen file needs a queued title, as front() on an empty vector is undefined. The path
    // is recorded so that a test can tell whether, and for what, the title was asked.
    box.SetTitleAsker([this](const std::string& path) {
      asked.push_back(path);
      TitleAnswer next = titles.front();
      titles.erase(titles.begin());
      return next;
    });
    QObject::connect(&box, &CAttachmentBox::AttachmentsChanged, [this] { ++changes; });
  }
  // Both answers are queued before the click, since the click runs the chooser and the asker
  // before it returns.
  void Add(const std::string& file, TitleAnswer title) {
    files.push_back(file);
    titles.push_back(title);
    box.AddButton()->click();
  }
  void Select(int row) { box.ListBox()->setCurrentRow(row); }

  QWidget form;
  CAttachmentBox box;
  std::vector<std::string> files;
  std::vector<TitleAnswer> titles;
  std::vector<std::string> asked;
  int changes = 0;
};

// With default options a line shows the title, or the path where the title is empty. Cancelling
// the title dialog still adds the file but drops the typed text, and Remove is enabled as long as
// the box holds an attachment, selected or not.
TEST_F(AttachmentBoxTest, ComposerBoxAddsRemovesAndSwitchesItsLines) {
  ScriptedBox s;
  QListWidget* list = s.form.findChild<QListWidget*>("1015");
  ASSERT_EQ(list, s.box.ListBox());
  EXPECT_EQ(list->selectionMode(), QAbstractItemView::SingleSelection);
  const struct {
    const char* id;
    const char* text;
    bool enabled;
  } buttons[] = {{"1002", "追加", true}, {"1003", "削除", false}, {"1004", "切換", false}};
  for (const auto& b : buttons) {
    auto* button = s.form.findChild<QPushButton*>(b.id);
    ASSERT_NE(button, nullptr) << b.id;
    EXPECT_EQ(button->text(), b.text);
    EXPECT_EQ(button->isEnabled(), b.enabled) << b.id;
  }

  s.box.AddButton()->click();  // Open dialog cancelled: nothing
  EXPECT_TRUE(s.box.Attachments().empty());
  EXPECT_TRUE(s.asked.empty());

  s.Add("/data/plan.txt", {true, "Plan"});
  s.Add("/data/raw.bin", {false, "typed, then cancelled"});
  EXPECT_EQ(s.asked, (std::vector<std::string>{"/data/plan.txt", "/data/raw.bin"}));
  ASSERT_EQ(s.box.Attachments().size(), 2u);
  EXPECT_EQ(s.box.Attachments()[1].title, "");
  EXPECT_EQ(s.box.Attachments()[1].storedPath, "");
  EXPECT_EQ(Lines(list), (std::vector<std::string>{"Plan", "/data/raw.bin"}));
  EXPECT_TRUE(s.box.RemoveButton()->isEnabled());
  EXPECT_TRUE(s.box.ToggleButton()->isEnabled());

  s.box.ToggleButton()->click();
  EXPECT_EQ(Lines(list), (std::vector<std::string>{"/data/plan.txt", "/data/raw.bin"}));
  s.box.ToggleButton()->click();
  EXPECT_EQ(Lines(list), (std::vector<std::string>{"Plan", "/data/raw.bin"}));

  s.box.RemoveButton()->click();  // nothing selected: nothing removed
  EXPECT_EQ(s.box.Attachments().size(), 2u);
  s.Select(0);
  s.box.RemoveButton()->click();
  EXPECT_EQ(Lines(list), std::vector<std::string>{"/data/raw.bin"});
  EXPECT_EQ(s.box.Attachments()[0].sourcePath, "/data/raw.bin");
  // Removing a line leaves no selection, so the next removal needs a new Select. Remove stays
  // enabled because one attachment is left.
  EXPECT_TRUE(list->selectedItems().isEmpty());
  EXPECT_TRUE(s.box.RemoveButton()->isEnabled());
  s.Select(0);
  s.box.RemoveButton()->click();
  EXPECT_TRUE(s.box.Attachments().empty());
  EXPECT_FALSE(s.box.RemoveButton()->isEnabled());
  EXPECT_FALSE(s.box.ToggleButton()->isEnabled());
  // Two additions and two removals. The cancelled dialog, the switches of display and the click
  // without a selection add nothing to the count.
  EXPECT_EQ(s.changes, 4);
}

TEST_F(AttachmentBoxTest, PostEntryBoxStartsWithPathsKeepsTypedTitlesAndRemovesOnlyASelection) {
  // These options reverse three defaults: lines start as paths, a title survives the cancelled
  // title dialog, and Remove follows the selection. The switch button still depends only on there
  // being an attachment.
  ScriptedBox s({AttachmentDisplay::kPaths, true, true});
  s.Add("/data/a.txt", {false, "typed"});
  EXPECT_EQ(s.box.Attachments()[0].title, "typed");
  EXPECT_EQ(Lines(s.box.ListBox()), std::vector<std::string>{"/data/a.txt"});
  EXPECT_FALSE(s.box.RemoveButton()->isEnabled());
  EXPECT_TRUE(s.box.ToggleButton()->isEnabled());
  s.box.ToggleButton()->click();
  EXPECT_EQ(Lines(s.box.ListBox()), std::vector<std::string>{"typed"});
  s.Select(0);
  EXPECT_TRUE(s.box.RemoveButton()->isEnabled());
  s.box.RemoveButton()->click();
  EXPECT_FALSE(s.box.RemoveButton()->isEnabled());
  EXPECT_FALSE(s.box.ToggleButton()->isEnabled());
}

TEST_F(AttachmentBoxTest, DefaultDialogsRunTheOpenDialogThenTheTitleDialog) {
  test::TempFolder folder;
  test::WriteBytes(folder / "notes.txt", "n");
  QWidget form;
  CAttachmentBox box(&form);
  test::WhenShown<QFileDialog>([&](QFileDialog* dialog) {
    dialog->selectFile(QString::fromStdString(folder / "notes.txt"));
    static_cast<QDialog*>(dialog)->accept();
    // Queued from inside the first callback, while the Open dialog is still finishing. The title
    // dialog appears only after that one has returned a file, so this is early enough.
    test::WhenShown<CFileTitleDlg>([&](CFileTitleDlg* titles) {
      EXPECT_EQ(titles->findChild<QLabel*>("1013")->text().toStdString(), folder / "notes.txt");
      titles->findChild<QLineEdit*>("1001")->setText("Notes");
      titles->accept();
    });
  });
  // Returns only after both dialogs have closed, so the attachment can be checked at once.
  box.AddButton()->click();
  ASSERT_EQ(box.Attachments().size(), 1u);
  EXPECT_EQ(box.Attachments()[0].sourcePath, folder / "notes.txt");
  EXPECT_EQ(box.Attachments()[0].title, "Notes");
}

}  // namespace
}  // namespace qor
