#include "framework/widgets/qor_frame.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QAction>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <QToolBar>
#include <cstdlib>

#include "support/program_sandbox.h"
#include "framework/command_ids.h"
#include "framework/widgets/qor_view.h"
#include "platform/paths.h"
#include "platform/window_messages.h"
#include "support/file_bytes.h"
#include "support/qt_test_app.h"
#include "support/temp_folder.h"

namespace qor {
namespace {

using qor::test::ReadBytes;
using qor::test::TempFolder;
using qor::test::WriteBytes;

class RecordingView : public QWidget, public CQorView {
 public:
  void OnInitialUpdate() override {
    ++updated;
    paintedBeforeUpdate = painted;
    calls.push_back("update");
  }
  void OnRelayedMessage(unsigned message) override { relayed.push_back(message); }
  void OnDestroyView() override {
    ++destroyed;
    calls.push_back("destroy");
  }
  void paintEvent(QPaintEvent*) override { painted = true; }
  std::vector<unsigned> relayed;
  std::vector<std::string> calls;
  int destroyed = 0;
  int updated = 0;
  bool painted = false;
  bool paintedBeforeUpdate = false;
};

class QorFrameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    qor::test::App();
    // Set before a frame exists, so that the bar state goes to the temporary folder and not to the
    // real machine settings.
    setenv("QOR_WINDIR", win_.Path().c_str(), 1);
  }
  // The frames are locals of the test bodies and are gone by now, so none of them still needs the
  // variable.
  void TearDown() override { unsetenv("QOR_WINDIR"); }

  // The optional out parameter hands the view to tests that inspect it; the others need just the
  // frame.
  std::unique_ptr<CQorFrame> MakeFrame(const char* program, RecordingView** view = nullptr) {
    auto frame = std::make_unique<CQorFrame>(*qor::FindProgram(program), settings());
    EXPECT_TRUE(frame->Create());
    auto* v = new RecordingView;
    frame->SetView(v);
    if (view) *view = v;
    return frame;
  }
  std::string settings() const { return user_ / "qor.ini"; }

  TempFolder user_;
  TempFolder win_;
};

// Each program passes exactly its notifications of the table on to the view.
TEST_F(QorFrameTest, RelaysTheProgramsNotificationsToTheView) {
  // The expected lists stand in ascending message number, because the loop below sends the
  // messages in that order.
  struct Case {
    const char* program;
    std::vector<unsigned> relayed;
  } cases[] = {
      {"QorBbs", {qor::WM_RELOAD_POST}},
      {"QorCale", {qor::WM_RELOAD_SCHEDULES, qor::WM_RELOAD_SETTINGS}},
      {"QorBord", {qor::WM_RELOAD_SETTINGS, qor::WM_RELOAD_WHEREABOUTS}},
      {"QorRList", {qor::WM_RELOAD_RECEIVED, qor::WM_RELOAD_SETTINGS}},
      {"QorSList", {qor::WM_RELOAD_SENT, qor::WM_RELOAD_SETTINGS}},
      {"QorRMail", {qor::WM_RELOAD_SETTINGS}},
      {"QorRMsg", {qor::WM_READ_MESSAGE}},
      {"QorMail", {}},
      {"QorTel", {}},
  };
  for (const Case& c : cases) {
    RecordingView* view = nullptr;
    auto frame = MakeFrame(c.program, &view);
    // Sends the whole range, both ends included, straight to the handler without the registry. A
    // message the program should not relay would appear as an extra entry.
    for (unsigned message = qor::WM_USER; message <= qor::WM_RELOAD_POST; ++message) {
      frame->HandleWindowMessage(message, 0, 0);
    }
    EXPECT_EQ(view->relayed, c.relayed) << c.program;
  }
}

// A frame shown normally fills its view once it has painted, without waiting for the
// latest-update timer; one shown minimised or hidden (no paint comes) fills at once; each
// fills once.
TEST_F(QorFrameTest, ViewUpdatesAfterTheFirstPaintOrAtOnceWithoutOne) {
  RecordingView* view = nullptr;
  auto frame = MakeFrame("QorRList", &view);
  frame->show();
  frame->UpdateViewAfterPaint();
  EXPECT_EQ(view->updated, 0);
  ASSERT_TRUE(qor::test::WaitFor([&] { return view->painted; }));
  for (int i = 0; i < 5 && view->updated == 0; ++i) QCoreApplication::processEvents();
  EXPECT_EQ(view->updated, 1);
  EXPECT_TRUE(view->paintedBeforeUpdate);
  frame->UpdateView();
  frame->UpdateViewAfterPaint();
  EXPECT_EQ(view->updated, 1);

  for (bool minimised : {true, false}) {
    auto other = MakeFrame("QorRList", &view);
    if (minimised) other->showMinimized();
    other->UpdateViewAfterPaint();
    EXPECT_EQ(view->updated, 1) << minimised;
    EXPECT_FALSE(view->painted) << minimised;
  }
}

// A close that comes before the fill finds the view filled, so that what it stores is what
// the view loaded.
TEST_F(QorFrameTest, CloseBeforeTheFillUpdatesTheViewFirst) {
  RecordingView* view = nullptr;
  auto frame = MakeFrame("QorBbs", &view);
  frame->show();
  frame->UpdateViewAfterPaint();
  frame->close();
  EXPECT_EQ(view->calls, (std::vector<std::string>{"update", "destroy"}));
}

// Through the registry: the frame is listed with its class and this process, a posted
// notification reaches the view, a posted command runs, SC_CLOSE closes and saves.
TEST_F(QorFrameTest, RegisteredFrameAnswersPostedMessages) {
  RecordingView* view = nullptr;
  auto frame = MakeFrame("QorBbs", &view);
  frame->show();
  ASSERT_NE(frame->Handle(), 0u);
  bool listed = false;
  for (const qor::WindowInfo& w : qor::test::FramesOf(getpid())) {
    listed = listed || (w.handle == frame->Handle() && w.className == "QorBbs");
  }
  EXPECT_TRUE(listed);
  int ran = 0;
  QObject::connect(frame->AddCommand(32771, "x"), &QAction::triggered, [&] { ++ran; });
  bool closed = false;
  QObject::connect(frame.get(), &CQorFrame::closed, [&] { closed = true; });
  qor::PostWindowMessage(frame->Handle(), qor::WM_RELOAD_POST);
  qor::PostWindowMessage(frame->Handle(), qor::WM_COMMAND, 32771);
  // The close goes last. The test waits for the closed signal alone and relies on the two earlier
  // messages having been handled by then.
  qor::PostWindowMessage(frame->Handle(), qor::WM_SYSCOMMAND, qor::SC_CLOSE);
  ASSERT_TRUE(qor::test::WaitFor([&] { return closed; }));
  EXPECT_EQ(view->relayed, std::vector<unsigned>{qor::WM_RELOAD_POST});
  EXPECT_EQ(ran, 1);
  EXPECT_EQ(view->destroyed, 1);
  EXPECT_FALSE(frame->isVisible());
  // No rectangle was stored beforehand, so the default one is written: origin (0, 0), 550 wide and
  // 450 high.
  EXPECT_EQ(ReadBytes(settings()), "[Bbs]\r\nLeft=0\r\nTop=0\r\nRight=550\r\nBottom=450\r\n");
}

// The stored rectangle is the whole window's, frame included. Moved while shown, then closed
// maximised: the normal rectangle of the move is stored.
TEST_F(QorFrameTest, ClosedMaximisedStoresTheNormalRectangle) {
  // Right and Bottom are edges, not sizes: 410 - 10 gives the width 400 and 320 - 20 the height
  // 300 expected below.
  WriteBytes(settings(), "[RcvList]\r\nLeft=10\r\nTop=20\r\nRight=410\r\nBottom=320\r\n");
  auto frame = MakeFrame("QorRList");
  frame->show();
  ASSERT_TRUE(test::WaitFor([&] { return frame->frameGeometry() == QRect(10, 20, 400, 300); }))
      << frame->frameGeometry().width() << "x" << frame->frameGeometry().height();
  // resize() sets the size without the window decoration, while the settings hold the outer size.
  // Taking the border off makes the outer frame exactly 300 x 200, which is stored as Right=350
  // and Bottom=260.
  const QSize border = frame->frameGeometry().size() - frame->size();
  frame->move(50, 60);
  frame->resize(QSize(300, 200) - border);
  // Lets the move and resize events through before maximising, so that they count as the normal
  // rectangle.
  QCoreApplication::processEvents();
  frame->showMaximized();
  ASSERT_TRUE(qor::test::WaitFor([&] { return frame->isMaximized(); }));
  frame->close();
  EXPECT_EQ(ReadBytes(settings()), "[RcvList]\r\nLeft=50\r\nTop=60\r\nRight=350\r\nBottom=260\r\n");
}

// A stored rectangle off every screen (one that is gone, or a corrupted value) comes back to
// the screen's corner, at most the screen's size; one the screen shows enough of stays.
TEST_F(QorFrameTest, StoredRectangleOffEveryScreenComesBackOntoOne) {
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  struct Case {
    QRect stored;
    QRect opened;
  } cases[] = {
      {QRect(screen.right() + 500, 100, 400, 300), QRect(screen.topLeft(), QSize(400, 300))},
      {QRect(-2000, -1500, 400, 300), QRect(screen.topLeft(), QSize(400, 300))},
      {QRect(100, screen.bottom() + 1, 400, 3000), QRect(screen.topLeft(), QSize(400, screen.height()))},
      {QRect(screen.right() - 59, 10, 400, 300), QRect(screen.right() - 59, 10, 400, 300)},
  };
  for (const Case& c : cases) {
    WriteBytes(settings(), "[RcvList]\r\nLeft=" + std::to_string(c.stored.left()) + "\r\nTop=" +
                               std::to_string(c.stored.top()) + "\r\nRight=" +
                               std::to_string(c.stored.left() + c.stored.width()) + "\r\nBottom=" +
                               std::to_string(c.stored.top() + c.stored.height()) + "\r\n");
    auto frame = MakeFrame("QorRList");
    frame->show();
    EXPECT_TRUE(test::WaitFor([&] { return frame->frameGeometry() == c.opened; }))
        << c.stored.x() << "," << c.stored.y() << ": " << frame->frameGeometry().x() << ","
        << frame->frameGeometry().y() << " " << frame->frameGeometry().width() << "x"
        << frame->frameGeometry().height();
    frame->close();
    EXPECT_EQ(frame->StoredPlacement(), c.opened);
  }
}

TEST_F(QorFrameTest, MinimumSizesAndFrameForms) {
  EXPECT_EQ(MakeFrame("QorCale")->minimumSize(), QSize(450, 380));
  EXPECT_EQ(MakeFrame("QorISche")->minimumSize(), QSize(460, 380));
  EXPECT_EQ(MakeFrame("QorRList")->minimumSize(), QSize(100, 80));
  // A zero size means that this frame sets no minimum of its own.
  EXPECT_EQ(MakeFrame("QorBord")->minimumSize(), QSize(0, 0));
  auto tel = MakeFrame("QorTel");
  EXPECT_FALSE(tel->windowFlags() & Qt::WindowMaximizeButtonHint);
  EXPECT_TRUE(tel->windowFlags() & Qt::WindowMinimizeButtonHint);
  EXPECT_EQ(tel->layout()->sizeConstraint(), QLayout::SetFixedSize);
  tel->close();
  auto entry = MakeFrame("QorABbs");
  entry->close();
  // Both frames were really closed, so a missing file shows that closing them stores nothing. The
  // frames above were dropped without close().
  EXPECT_FALSE(qor::FileExists(settings()));
  EXPECT_EQ(MakeFrame("QorCale")->windowTitle(), QStringLiteral("無題 - ＭＯＲＵＫＡ　カレンダー"));
  EXPECT_EQ(MakeFrame("QorMemo")->windowTitle(), QStringLiteral("無題 - 手帳箱"));
}

// The frame starts with 表示 and ﾍﾙﾌﾟ; a program's table replaces them, and the frame then
// hands back the new menus by name and none for a name the table leaves out.
TEST_F(QorFrameTest, MenusByNameFollowTheTable) {
  auto frame = MakeFrame("QorChat");
  ASSERT_TRUE(frame->ViewMenu() && frame->HelpMenu());
  EXPECT_EQ(frame->menuBar()->actions(),
            (QList<QAction*>{frame->ViewMenu()->menuAction(), frame->HelpMenu()->menuAction()}));
  EXPECT_FALSE(frame->FileMenu());

  static constexpr FrameMenuLine kMenus[] = {
      kFileMenu, {kIdAppExit}, {kIdFilePrint},  // a command the frame lacks is left out
      kEditMenu, {kMenuSeparator}, {kIdAppAbout},
  };
  frame->BuildMenus(kMenus);
  ASSERT_TRUE(frame->FileMenu() && frame->EditMenu());
  EXPECT_FALSE(frame->ViewMenu());
  EXPECT_FALSE(frame->HelpMenu());
  EXPECT_EQ(frame->menuBar()->actions(),
            (QList<QAction*>{frame->FileMenu()->menuAction(), frame->EditMenu()->menuAction()}));
  EXPECT_EQ(frame->FileMenu()->actions(), QList<QAction*>{frame->Action(kIdAppExit)});
  ASSERT_EQ(frame->EditMenu()->actions().size(), 2);
  EXPECT_TRUE(frame->EditMenu()->actions()[0]->isSeparator());
  EXPECT_EQ(frame->EditMenu()->actions()[1], frame->Action(kIdAppAbout));
  EXPECT_EQ(frame->Menu(FrameMenu::kEdit)->title(), QStringLiteral("編集(&E)"));

  frame->BuildMenus({});
  EXPECT_TRUE(frame->menuBar()->actions().isEmpty());
  EXPECT_FALSE(frame->FileMenu());
  EXPECT_TRUE(frame->Action(kIdAppExit)) << "the commands stay with the frame";
}

// The bar state "Bar" in <Program>.ini of the machine settings is restored and saved.
TEST_F(QorFrameTest, BarStateRoundTrip) {
  // The file has to be in place before the frame is made and shown, since its values are what the
  // frame restores.
  const std::string bar = win_ / "QorChat.ini";
  WriteBytes(bar, "[Bar]\r\nToolBar=0\r\nToolBarArea=8\r\nStatusBar=0\r\n");
  auto frame = MakeFrame("QorChat");
  frame->show();
  EXPECT_FALSE(frame->ToolBar()->isVisible());
  // The stored 8 is the value of Qt::BottomToolBarArea; the 4 of a default start is the top area.
  EXPECT_EQ(frame->toolBarArea(frame->ToolBar()), Qt::BottomToolBarArea);
  EXPECT_FALSE(frame->statusBar()->isVisible());
  frame->Action(59393)->trigger();  // ｽﾃｰﾀｽ ﾊﾞｰ back on
  // isVisible() is true only inside a shown window, so this check depends on the show() above.
  EXPECT_TRUE(frame->statusBar()->isVisible());
  frame->close();
  // Just the status bar value changes; the hidden tool bar and its area are written back as they
  // were read.
  EXPECT_EQ(ReadBytes(bar), "[Bar]\r\nToolBar=0\r\nToolBarArea=8\r\nStatusBar=1\r\n");
}

}  // namespace
}  // namespace qor
