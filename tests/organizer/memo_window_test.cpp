// The memo store's window in the test process: the title list, the text pane, the level
// pane and the commands, on a store on its own in a temporary folder.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <QIcon>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <QLabel>
#include <QStatusBar>
#include <QPlainTextEdit>
#include <QTest>
#include <cstdlib>
#include <filesystem>

#include "framework/command_ids.h"
#include "framework/list_sort_proxy.h"
#include "framework/widgets/qor_frame.h"
#include "framework/widgets/list_view_ex.h"
#include "organizer/memo/memo_text_files.h"
#include "organizer/memo/widgets/memo_doc.h"
#include "organizer/memo/widgets/memo_split_view.h"
#include "support/file_bytes.h"
#include "support/japan_clock.h"
#include "support/message_capture.h"
#include "support/qt_test_app.h"
#include "support/row_click.h"
#include "support/temp_folder.h"
#include "support/test_context.h"

namespace qor {
namespace {

using V = CMemoSplitView;

MemoPlace OwnPlace(const test::TempFolder& root) {
  MemoPlace place;
  // The own flag keeps its default, which makes this a store on its own; the five columns and the
  // levels checked below depend on that. The paths are full ones, so nothing lands outside the
  // temporary folder.
  place.folder = root / "memo";
  place.listPath = place.folder + "/" + kMemoListName;
  place.settingsPath = root / "QorMemo.ini";
  return place;
}

// The window of a store whose memos the test made before.
struct MemoWindow {
  explicit MemoWindow(MemoPlace place)
      : program(*FindProgram("QorMemo")),
        context("QorMemo"),
        doc(context, place),
        frame(program, place.settingsPath) {
    frame.Create();
    view = new CMemoSplitView(&frame, &doc);
    frame.SetView(view);
    view->OnInitialUpdate();
    frame.show();
  }
  // Chooses the memo shown in that row of the list.
  void Choose(int row) {
    CListViewEx* list = view->TitleList();
    list->setCurrentIndex(list->model()->index(row, 0));
  }
  bool Enabled(int id) const { return frame.Action(id)->isEnabled(); }
  std::string Text() const { return view->TextPane()->toPlainText().toStdString(); }
  std::string Level() const {
    return frame.findChild<QLabel*>(QStringLiteral("LevelPane"))->text().toStdString();
  }

  const ProgramInfo& program;
  test::TestContext context;
  CQorMemoDoc doc;
  CQorFrame frame;
  CMemoSplitView* view;
};

// The title dialog, once open, is answered OK with the title typed.
void AnswerTitleDialog(const QString& title) {
  QTimer::singleShot(0, [title] {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    dialog->findChild<QLineEdit*>(QStringLiteral("1000"))->setText(title);
    dialog->accept();
  });
}

class MemoWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The application object must exist before any widget is made.
    test::App();
    setenv("QOR_WINDIR", (root / "win").c_str(), 1);
    // The tests write memo files here before a store has run, so the folder cannot wait for the
    // store to create it.
    std::filesystem::create_directories(root / "memo");
  }
  // A memo of four revisions "1" to "4" and a second one of one revision.
  void MakeMemos() {
    // Works on the files without a store, so the window meets them as memos from an earlier run.
    MemoList list;
    const std::string folder = root / "memo";
    LoadMemoList(list, folder + "/" + kMemoListName);
    // No callback for numbers in use is given, which does in a fresh folder: the two memos get
    // numbers 1 and 2, the file names checked after deletion.
    const int16_t first = NewMemoRecord(list, "予定", {});
    ASSERT_TRUE(WriteFirstText(folder, first, "1", true));
    // Row 0 is the first memo. Its first text is level 1 and the three appended here are levels 2
    // to 4.
    for (const char* text : {"2", "3", "4"}) ASSERT_TRUE(AppendRevision(list, 0, text, true));
    const int16_t second = NewMemoRecord(list, "連絡", {});
    ASSERT_TRUE(WriteFirstText(folder, second, "連絡事項", true));
  }

  test::JapanClock clock;
  test::TempFolder root;
};

TEST_F(MemoWindowTest, ChoosingAMemoShowsItsLatestRevisionAndTheLevelsStepDown) {
  MakeMemos();
  MemoWindow window(OwnPlace(root));
  EXPECT_EQ(window.view->TitleList()->model()->rowCount(), 2);
  EXPECT_EQ(window.view->TitleList()->model()->columnCount(), 5);
  EXPECT_FALSE(window.Enabled(V::kIdUpdate)) << "no memo chosen";
  EXPECT_FALSE(window.Enabled(V::kIdDelete));

  window.Choose(0);
  EXPECT_EQ(window.Text(), "4");
  EXPECT_EQ(window.Level(), "表示レベル： 4");
  EXPECT_FALSE(window.Enabled(V::kIdRaiseLevel));
  // The level is the status bar's second pane, right after the text pane: a status tip in the
  // text pane leaves it shown.
  window.frame.statusBar()->showMessage(QStringLiteral("メモの登録"));
  const QList<QLabel*> panes = window.frame.statusBar()->findChildren<QLabel*>(Qt::FindDirectChildrenOnly);
  auto* level = window.frame.findChild<QLabel*>(QStringLiteral("LevelPane"));
  EXPECT_TRUE(level->isVisible());
  for (QLabel* pane : panes) {
    if (pane != level) {
      EXPECT_LT(level->x(), pane->x()) << pane->objectName().toStdString();
    }
  }
  for (const char* text : {"3", "2", "1"}) {
    ASSERT_TRUE(window.frame.RunCommand(V::kIdLowerLevel));
    EXPECT_EQ(window.Text(), text);
  }
  EXPECT_EQ(window.Level(), "表示レベル： 1");
  EXPECT_FALSE(window.Enabled(V::kIdLowerLevel));
  EXPECT_TRUE(window.Enabled(V::kIdRaiseLevel));

  // 新規 then メモの更新: an empty fifth revision, the pane keeps its (empty) text.
  ASSERT_TRUE(window.frame.RunCommand(V::kIdNew));
  ASSERT_TRUE(window.frame.RunCommand(V::kIdUpdate));
  EXPECT_EQ(window.Level(), "表示レベル： 5");
  EXPECT_EQ(ReadRevision(root / "memo", window.doc.Store().List().GetAt(0), 5), "");
  EXPECT_EQ(ReadRevision(root / "memo", window.doc.Store().List().GetAt(0), 4), "4");

  window.Choose(1);
  EXPECT_EQ(window.Text(), "連絡事項");
  EXPECT_EQ(window.Level(), "表示レベル： 1");

  // The row that has the focus shows its own image; a refill gives every row the plain one.
  QAbstractItemModel* model = window.view->TitleList()->model();
  const auto image = [model](int row) {
    return model->index(row, 0).data(Qt::DecorationRole).value<QIcon>().pixmap(16).toImage();
  };
  const QImage focused = image(1), plain = image(0);
  EXPECT_FALSE(plain.isNull());
  EXPECT_NE(focused, plain);
  window.Choose(0);
  EXPECT_EQ(image(0), focused);
  EXPECT_EQ(image(1), plain);
  ASSERT_TRUE(window.frame.RunCommand(V::kIdUpdate));
  EXPECT_EQ(image(0), plain);
}

// A mouse click makes a row current before it selects it: the memo of the clicked row is
// shown and its commands are enabled, also when the list holds one memo and took the focus
// by the keyboard first (which chooses nothing).
TEST_F(MemoWindowTest, AMouseClickOnARowChoosesItsMemo) {
  MakeMemos();
  MemoWindow window(OwnPlace(root));
  CListViewEx& list = *window.view->TitleList();
  test::ClickRow(list, 1);
  EXPECT_EQ(window.Text(), "連絡事項");
  EXPECT_EQ(window.Level(), "表示レベル： 1");
  EXPECT_TRUE(window.Enabled(V::kIdDelete));
  test::ClickRow(list, 0);
  EXPECT_EQ(window.Text(), "4");
  EXPECT_TRUE(window.Enabled(V::kIdLowerLevel));
  QTest::mouseClick(window.view->TextPane()->viewport(), Qt::LeftButton);
  EXPECT_TRUE(window.Enabled(V::kIdUpdate)) << "the text pane acts on the chosen memo";

  MemoPlace single = OwnPlace(root);
  single.folder = root / "single";
  single.listPath = single.folder + "/" + kMemoListName;
  std::filesystem::create_directories(single.folder);
  MemoList memos;
  LoadMemoList(memos, single.listPath);
  ASSERT_TRUE(WriteFirstText(single.folder, NewMemoRecord(memos, "一件", {}), "ひとつ", true));
  MemoWindow one(single);
  test::TabInto(*one.view->TitleList());
  EXPECT_EQ(one.Text(), "") << "the focus chooses no memo";
  EXPECT_FALSE(one.Enabled(V::kIdDelete));
  test::ClickRow(*one.view->TitleList(), 0);
  EXPECT_EQ(one.Text(), "ひとつ");
  EXPECT_TRUE(one.Enabled(V::kIdDelete));
}

TEST_F(MemoWindowTest, ATitleEditedInPlaceRenamesTheMemoUnlessItIsEmpty) {
  MakeMemos();
  MemoWindow window(OwnPlace(root));
  QAbstractItemModel* model = window.view->TitleList()->model();
  EXPECT_TRUE(model->flags(model->index(0, 0)) & Qt::ItemIsEditable);
  // Only the title can be edited in place; the registration time next to it cannot.
  EXPECT_FALSE(model->flags(model->index(0, 1)) & Qt::ItemIsEditable);
  // The model refuses the empty title, so an editor closed without text leaves the old name.
  EXPECT_FALSE(model->setData(model->index(0, 0), QString()));
  EXPECT_TRUE(model->setData(model->index(0, 0), QStringLiteral("会議")));
  EXPECT_EQ(model->index(0, 0).data().toString(), QStringLiteral("会議"));
  // A separate list read from the file shows that the new title was saved and not just displayed.
  MemoList reloaded;
  LoadMemoList(reloaded, root / "memo/memolst.qor");
  EXPECT_EQ(reloaded.GetAt(0).title, "会議");
}

TEST_F(MemoWindowTest, RegisteringAndDeletingRefillTheList) {
  MakeMemos();
  MemoWindow window(OwnPlace(root));
  window.Choose(1);
  window.view->TextPane()->setPlainText(QStringLiteral("新しいメモ"));
  AnswerTitleDialog(QStringLiteral("新規"));
  ASSERT_TRUE(window.frame.RunCommand(V::kIdRegister));
  EXPECT_EQ(window.view->TitleList()->model()->rowCount(), 3);
  EXPECT_EQ(window.Text(), "連絡事項") << "the chosen memo is shown again";
  EXPECT_EQ(window.doc.Store().List().GetAt(2).title, "新規");
  EXPECT_EQ(ReadRevision(root / "memo", window.doc.Store().List().GetAt(2), 0), "新しいメモ");

  // Both chosen rows go after the question.
  CListViewEx* list = window.view->TitleList();
  for (int row : {0, 1}) {
    list->selectionModel()->select(list->model()->index(row, 0),
                                   QItemSelectionModel::Select | QItemSelectionModel::Rows);
  }
  test::MessageCapture boxes({MessageAnswer::kYes});
  ASSERT_TRUE(window.frame.RunCommand(V::kIdDelete));
  EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"削除してもいいですか？"});
  EXPECT_EQ(list->model()->rowCount(), 1);
  EXPECT_EQ(window.Text(), "");
  EXPECT_FALSE(window.Enabled(V::kIdDelete)) << "no memo chosen";
  EXPECT_FALSE(std::filesystem::exists(root / "memo/mem0001.txt"));
  EXPECT_FALSE(std::filesystem::exists(root / "memo/mem0002.lvl"));
  EXPECT_TRUE(std::filesystem::exists(root / "memo/mem0003.txt"));
}

// A text that cannot be stored is told and stays in the pane; no memo without it is listed.
TEST_F(MemoWindowTest, ATextThatCannotBeStoredIsToldAndStaysInThePane) {
  MakeMemos();
  MemoWindow window(OwnPlace(root));
  const QString unstorable = QStringLiteral("買い物 😀");
  window.view->TextPane()->setPlainText(unstorable);
  AnswerTitleDialog(QStringLiteral("新規"));
  test::MessageCapture boxes;
  ASSERT_TRUE(window.frame.RunCommand(V::kIdRegister));
  EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"メモを登録できませんでした"});
  EXPECT_EQ(window.view->TextPane()->toPlainText(), unstorable);
  EXPECT_EQ(window.view->TitleList()->model()->rowCount(), 2);

  window.Choose(0);
  window.view->TextPane()->setPlainText(unstorable);
  boxes.Clear();
  ASSERT_TRUE(window.frame.RunCommand(V::kIdUpdate));
  EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"メモを更新できませんでした"});
  EXPECT_EQ(window.view->TextPane()->toPlainText(), unstorable);
  EXPECT_EQ(window.Level(), "表示レベル： 4");
}

// A new document (a command from outside) loads the list anew while the question is open,
// after another store deleted the first memo: the chosen memo is the one deleted.
TEST_F(MemoWindowTest, DeletingFindsTheChosenMemoAgainAfterTheQuestion) {
  MakeMemos();
  {
    MemoList list;
    LoadMemoList(list, root / "memo/memolst.qor");
    NewMemoRecord(list, "三番目", {});
  }
  MemoWindow window(OwnPlace(root));
  window.Choose(1);  // 連絡
  test::MessageCapture boxes({MessageAnswer::kYes});
  boxes.OnShown([&] {
    MemoList other;
    LoadMemoList(other, root / "memo/memolst.qor");
    ASSERT_TRUE(DeleteMemo(other, 0));
    ASSERT_TRUE(window.frame.RunCommand(kIdFileNew));
  });
  ASSERT_TRUE(window.frame.RunCommand(V::kIdDelete));
  MemoList left;
  LoadMemoList(left, root / "memo/memolst.qor");
  ASSERT_EQ(left.GetSize(), 1);
  EXPECT_EQ(left.GetAt(0).title, "三番目");
}

// The text pane's commands act only while it is the active view; the title list leaves the
// frame's commands. ﾌｧｲﾙ and 編集 hold the document, print and edit commands.
TEST_F(MemoWindowTest, TheTextPanesCommandsActOnlyWhileItIsTheActiveView) {
  MakeMemos();
  MemoWindow window(OwnPlace(root));
  window.Choose(0);
  window.view->TextPane()->selectAll();
  EXPECT_TRUE(window.Enabled(kIdEditCut));
  const auto activate = [](QWidget* pane) {
    QFocusEvent in(QEvent::FocusIn);
    QApplication::sendEvent(pane, &in);
  };
  activate(window.view->TitleList());
  for (int id : {int(V::kIdNew), int(V::kIdRegister), int(V::kIdUpdate), int(kIdEditUndo),
                 int(kIdEditCut), kIdEditCopy, int(kIdEditPaste), int(kIdEditFind)}) {
    EXPECT_FALSE(window.Enabled(id)) << id;
  }
  EXPECT_TRUE(window.Enabled(V::kIdDelete));
  EXPECT_FALSE(window.frame.RunCommand(kIdEditCut));
  EXPECT_EQ(window.Text(), "4");

  activate(window.view->TextPane());
  EXPECT_TRUE(window.Enabled(kIdEditFind));
  EXPECT_TRUE(window.frame.RunCommand(kIdEditCut));
  EXPECT_EQ(window.Text(), "");
  EXPECT_FALSE(window.Enabled(kIdEditCopy)) << "nothing selected";

  QStringList menus;
  QMenu* file = nullptr;
  for (QAction* action : window.frame.menuBar()->actions()) {
    menus << action->text();
    if (!file) file = action->menu();
  }
  EXPECT_EQ(menus, (QStringList{"ﾌｧｲﾙ(&F)", "編集(&E)", "表示(&V)", "ﾍﾙﾌﾟ(&H)"}));
  ASSERT_NE(file, nullptr);
  QStringList ids;
  for (QAction* action : file->actions()) {
    if (!action->isSeparator()) ids << action->objectName();
  }
  EXPECT_EQ(ids, (QStringList{"57600", "57601", "57603", "57607", "57609", "57665"}));
}

// A dropped file opens its bytes (CP932, CR LF) in the text pane; a new document (Ctrl+N)
// empties it and leaves no memo chosen.
TEST_F(MemoWindowTest, ADroppedFileOpensInTheTextPaneAndANewDocumentEmptiesIt) {
  MakeMemos();
  MemoWindow window(OwnPlace(root));
  window.Choose(0);
  const std::string dropped = root / "note.txt";
  test::WriteBytes(dropped, "\x97\x5C\x8E\x5A\r\nabc");  // 予算 CR LF abc
  QMimeData data;
  data.setUrls({QUrl::fromLocalFile(QString::fromStdString(dropped))});
  // The events go to the frame and not to the text pane, so the frame has to accept the drag and
  // pass the file on. They are delivered at once, and the result can be checked on the next line.
  QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&window.frame, &enter);
  EXPECT_TRUE(enter.isAccepted());
  QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&window.frame, &drop);
  // The CP932 bytes arrive as characters and CR LF as one line break. The dropped text takes the
  // place of the chosen memo's text.
  EXPECT_EQ(window.Text(), "予算\nabc");

  // Unlike the view's own new command, after which an update still adds a revision, this one also
  // gives up the chosen memo. The list keeps both rows, since no file is touched.
  ASSERT_TRUE(window.frame.RunCommand(kIdFileNew));
  EXPECT_EQ(window.Text(), "");
  EXPECT_EQ(window.doc.Store().CurrentMemo(), -1);
  EXPECT_FALSE(window.Enabled(V::kIdUpdate));
  EXPECT_EQ(window.view->TitleList()->model()->rowCount(), 2);
}

}  // namespace
}  // namespace qor
