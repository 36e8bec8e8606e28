/*
 * Checks how a text edit loads files in plain or shifted form, and how entries of an attachment
 * list are saved elsewhere or passed to the desktop. The fixtures write real files to a temporary
 * folder, and the attachment tests also load a packed list from it. File dialogs are driven by a
 * callback that works on the open dialog, or by scripted answers from a file. Results are judged
 * by the edit's text, the bytes of the copies, the boxes shown and the URLs that reach a
 * registered handler.
 */
#include "framework/widgets/text_file_edit.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QUrl>
#include <cstdlib>
#include <ostream>

#include "framework/attachment_list.h"
#include "framework/shifted_text.h"
#include "framework/widgets/attachment_actions.h"
#include "platform/message_box.h"
#include "platform/paths.h"
#include "support/file_dialog_call.h"
#include "support/message_capture.h"
#include "support/qt_test_app.h"
#include "support/temp_folder.h"

// Must stay in the global namespace, where QString lives, so that GoogleTest finds it by
// argument-dependent lookup and prints readable text instead of a list of characters.
inline void PrintTo(const QString& text, std::ostream* out) { *out << text.toStdString(); }

namespace qor {
namespace {

using qor::test::App;
using test::CallWithFileDialog;
using test::TempFolder;

// こんにちは CR LF 二行目, in CP932.
const std::string kBody = "\x82\xB1\x82\xF1\x82\xC9\x82\xBF\x82\xCD\r\n\x93\xF1\x8D\x73\x96\xDA";
// The CR LF pair of the file appears as a single newline in the edit.
const QString kShown = QString::fromUtf8("こんにちは\n二行目");

class TextFileEditTest : public ::testing::Test {
 protected:
  // Members are built in declaration order, so this one has to stay above edit_: Qt aborts when a
  // widget is created without an application.
  QApplication& app_ = App();  // before any widget
  TempFolder folder_;
  CTextFileEdit edit_;
};

TEST_F(TextFileEditTest, KindsOneToThreeAreStoredShifted) {
  const struct {
    int kind;
    bool shifted;
  } cases[] = {{0, false}, {1, true}, {2, true}, {3, true}, {4, false}};
  for (const auto& c : cases) {
    const std::string path =
        folder_.Write("rcv0001.txt", c.shifted ? ShiftedText::Shifted(kBody) : kBody);
    // Earlier text makes it visible that loading without append replaces the content.
    edit_.setPlainText("old");
    // The result counts bytes in the file, not characters shown: 18 bytes here for 9 characters,
    // line break included.
    EXPECT_EQ(edit_.LoadTextIntoEdit(path, c.kind, false), static_cast<int64_t>(kBody.size()));
    EXPECT_EQ(edit_.toPlainText(), kShown) << "kind " << c.kind;
  }
}

// Both kinds of file return 0, so only the text tells them apart: an empty file leaves the edit as
// it was, while a missing one clears it unless appending.
TEST_F(TextFileEditTest, EmptyAndMissingFiles) {
  const std::string empty = folder_.Write("snd0002.txt", "");
  const std::string missing = folder_ / "snd0003.txt";
  const struct {
    std::string path;
    bool append;
    QString after;
  } cases[] = {
      {empty, false, "kept"}, {empty, true, "kept"},
      {missing, false, ""},   {missing, true, "kept"},
  };
  for (const auto& c : cases) {
    edit_.setPlainText("kept");
    EXPECT_EQ(edit_.LoadTextIntoEdit(c.path, 2, c.append), 0);
    EXPECT_EQ(edit_.toPlainText(), c.after) << c.path << " append " << c.append;
  }
}

TEST_F(TextFileEditTest, AppendReplacesTheSelectionUndoably) {
  const std::string path = folder_.Write("bbs0001.txt", ShiftedText::Shifted(kBody));
  edit_.setPlainText(QString::fromUtf8("前後"));
  QTextCursor cursor = edit_.textCursor();
  // Nothing is selected; the cursor sits between the two characters, so the loaded text must land
  // there and leave the second one after it.
  cursor.setPosition(1);
  edit_.setTextCursor(cursor);
  EXPECT_EQ(edit_.LoadTextIntoEdit(path, 3, true), static_cast<int64_t>(kBody.size()));
  EXPECT_EQ(edit_.toPlainText(), QString::fromUtf8("前") + kShown + QString::fromUtf8("後"));
  // One undo has to remove the whole insertion. setPlainText cleared the undo history, so the step
  // undone can only be the load.
  edit_.undo();
  EXPECT_EQ(edit_.toPlainText(), QString::fromUtf8("前後"));
}

// Receives what the desktop is asked to open.
class OpenedUrls : public QObject {
  Q_OBJECT

 public:
  // The handler is set for the whole process and calls the slot by its name, so renaming Open
  // means changing this string too. The destructor removes it before the object is gone.
  OpenedUrls() { QDesktopServices::setUrlHandler("file", this, "Open"); }
  ~OpenedUrls() override { QDesktopServices::unsetUrlHandler("file"); }
  QList<QUrl> urls;

 public slots:
  void Open(const QUrl& url) { urls.append(url); }
};

class AttachmentActionsTest : public ::testing::Test {
 protected:
  // The tests address the five entries by index, so their order matters. A failed assertion here
  // keeps the test body from running.
  void SetUp() override {
    App();
    folder_.Write("007/att0003.xls", "spreadsheet");
    folder_.Write("007/att0004", "no extension");
    // This file lies where "..\x" would lead if the stored path were followed as written.
    folder_.Write("x", "above the list");
    folder_.Write("007/att0005.d)a;;t (*", "odd name");
    std::string bytes;
    for (auto [source, stored] :
         {std::pair{"C:\\文書\\見積書.xls", "N:\\007\\att0003.xls"},
          std::pair{"/home/u/README", "/net/007/att0004"},
          std::pair{"C:\\a.txt", "..\\x"},
          std::pair{"C:\\b.txt", "C:\\.."},
          std::pair{"C:\\c.dat", "att0005.d)a;;t (*"}}) {
      AttachmentRecord entry;
      entry.sourcePath = source;
      entry.storedPath = stored;
      // A list file is simply the packed records one after another.
      bytes += entry.Pack().value();
    }
    ASSERT_EQ(list_.LoadAttachmentList(folder_.Write("007/fil0001.lst", bytes)), 5);
  }
  TempFolder folder_;
  AttachmentList list_;
};

TEST_F(AttachmentActionsTest, SaveAsOffersTheSourceNameAndCopiesTheStoredCopy) {
  const std::string target = folder_ / "saved.xls";
  const bool opened = CallWithFileDialog([&] { SaveAttachmentAs(list_, 0); }, [&](QFileDialog* d) {
    EXPECT_EQ(d->windowTitle(), QString::fromUtf8("ＭＯＲＵＫＡ　メール添付ファイル複写"));
    EXPECT_EQ(d->acceptMode(), QFileDialog::AcceptSave);
    EXPECT_EQ(d->nameFilters(), (QStringList{"xls (*.xls)", "All (*)"}));
    ASSERT_FALSE(d->selectedFiles().isEmpty());
    EXPECT_TRUE(d->selectedFiles().first().endsWith(QString::fromUtf8("/見積書.xls")));
    test::TypeFileName(d, QString::fromStdString(target));
    // accept() is protected in QFileDialog but public in QDialog, hence the cast; being virtual,
    // it still runs the file dialog's version.
    static_cast<QDialog*>(d)->accept();  // QFileDialog::accept checks the choice
  });
  EXPECT_TRUE(opened);
  EXPECT_EQ(TempFolder::Read(target), "spreadsheet");

  // Onto an existing file the suite's own box asks first: No keeps the file, Yes replaces it.
  for (const MessageAnswer answer : {MessageAnswer::kNo, MessageAnswer::kYes}) {
    // Written afresh for each answer, since the save before has left other content at the target.
    folder_.Write("saved.xls", "older");
    test::MessageCapture boxes({answer});
    EXPECT_TRUE(CallWithFileDialog([&] { SaveAttachmentAs(list_, 0); }, [&](QFileDialog* d) {
      test::TypeFileName(d, QString::fromStdString(target));
      static_cast<QDialog*>(d)->accept();
    }));
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].caption, "ＭＯＲＵＫＡ　メール添付ファイル複写");
    EXPECT_EQ(boxes.Shown()[0].text, target + " は既に存在します。\n上書きしますか？");
    EXPECT_EQ(boxes.Shown()[0].buttons, MessageButtons::kYesNo);
    EXPECT_EQ(TempFolder::Read(target), answer == MessageAnswer::kYes ? "spreadsheet" : "older");
  }
}

// "All" matches files without a dot too; an extension in the list is kept only as a
// stored copy's would be, so it cannot add filters of its own.
TEST_F(AttachmentActionsTest, SaveAsWithoutOrWithAnOddExtensionAndCancel) {
  // With no extension the first filter has an empty label, which the dialog lists as "(*)".
  EXPECT_EQ(AttachmentSaveFilter(""), " (*);;All (*)");
  // Entry 4 has the stored extension "d)a;;t (*". Put into the filter string as it stands, its
  // ";;" would split off a further filter; exactly two must come back.
  const struct {
    int index;
    QStringList filters;
  } cases[] = {
      {1, {"(*)", "All (*)"}},  // the empty name
      {4, {"dat (*.dat)", "All (*)"}},
  };
  for (const auto& c : cases) {
    const bool opened = CallWithFileDialog([&] { SaveAttachmentAs(list_, c.index); }, [&](QFileDialog* d) {
      EXPECT_EQ(d->nameFilters(), c.filters) << c.index;
      d->reject();
    });
    EXPECT_TRUE(opened);
  }
}

// Unattended, OK takes the offered name in the current folder; the dialog is logged.
TEST_F(AttachmentActionsTest, ScriptedAnswersDriveTheDialog) {
  // The lines are used up in order, one for each dialog: the first save is cancelled, the second
  // accepted.
  const std::string answers = folder_.Write("answers", "Cancel\nOK\n");
  const std::string log = folder_ / "ui.log";
  const std::string saved = folder_ / "home/見積書.xls";
  // Writing a file creates the folder, which must exist before it can become the current one.
  folder_.Write("home/.keep", "");
  const QString before = QDir::currentPath();
  QDir::setCurrent(QString::fromStdString(folder_ / "home"));
  setenv("QOR_UI_ANSWERS", answers.c_str(), 1);
  setenv("QOR_UI_LOG", log.c_str(), 1);
  SaveAttachmentAs(list_, 0);
  // A non-fatal check, so that the environment and current folder are still restored below if it
  // fails.
  EXPECT_FALSE(FileExists(saved));
  SaveAttachmentAs(list_, 0);
  unsetenv("QOR_UI_ANSWERS");
  unsetenv("QOR_UI_LOG");
  ResetScriptedAnswers();
  QDir::setCurrent(before);
  EXPECT_EQ(TempFolder::Read(saved), "spreadsheet");
  const std::string line = "{\"caption\":\"ＭＯＲＵＫＡ　メール添付ファイル複写\",\"text\":\"\","
                           "\"buttons\":\"dialog\",\"answer\":";
  EXPECT_EQ(TempFolder::Read(log), line + "\"Cancel\"}\n" + line + "\"OK\"}\n");
}

TEST_F(AttachmentActionsTest, StoredNamesOutsideTheListFolderAreNeverUsed) {
  OpenedUrls desktop;
  OpenAttachment(list_, 0);
  OpenAttachment(list_, 2);  // "..\x": the x beside the list, not the one above
  OpenAttachment(list_, 3);  // "C:\..": refused, nothing opens
  // Three calls give two URLs, in call order. No file 007/x was written, so the URL is passed on
  // without the file having to exist.
  EXPECT_EQ(desktop.urls, (QList<QUrl>{QUrl::fromLocalFile(QString::fromStdString(folder_ / "007/att0003.xls")),
                                       QUrl::fromLocalFile(QString::fromStdString(folder_ / "007/x"))}));
  // A refused name shows no dialog.
  EXPECT_FALSE(CallWithFileDialog([&] { SaveAttachmentAs(list_, 3); }, [](QFileDialog* d) { d->reject(); }));
}

// The window may load the list anew while the dialog is open (another post shown, the mail's
// list rewritten): what is saved is the copy the user chose, not what now stands at its index.
TEST_F(AttachmentActionsTest, SaveAsCopiesTheChosenEntryWhenTheListIsLoadedAnewMeanwhile) {
  const std::string all = TempFolder::Read(folder_ / "007/fil0001.lst");
  // After the first reload, index 0 holds the entry with the content "no extension"; after the
  // second, the list is empty and has no index 0.
  const std::string reloads[] = {list_.GetAt(1).Pack().value(), ""};
  for (const std::string& reloaded : reloads) {
    // The pass before left a shorter list, so all five entries are loaded again.
    ASSERT_EQ(list_.LoadAttachmentList(folder_.Write("007/fil0001.lst", all)), 5);
    // The size in the name gives each pass its own target, so no question about overwriting comes
    // up.
    const std::string target = folder_ / ("saved" + std::to_string(reloaded.size()) + ".xls");
    ASSERT_TRUE(CallWithFileDialog([&] { SaveAttachmentAs(list_, 0); }, [&](QFileDialog* d) {
      // Runs while SaveAttachmentAs is still waiting for its dialog, so an entry looked up by
      // index after the dialog closes would be the wrong one.
      list_.LoadAttachmentList(folder_.Write("007/fil0001.lst", reloaded));
      test::TypeFileName(d, QString::fromStdString(target));
      static_cast<QDialog*>(d)->accept();
    }));
    EXPECT_EQ(TempFolder::Read(target), "spreadsheet") << list_.GetSize() << " entries after";
  }
}

}  // namespace
}  // namespace qor

#include "text_file_edit_test.moc"
