// The board viewer without its window: the texts of its rows, status pane and command lines,
// marking a shown post read, and the read-status rows.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>

#include "boards/bbs/board_store.h"
#include "boards/bbs/board_viewer.h"
#include "boards/bbs/read_mark_bitmap.h"
#include "boards/bbs/unread_post_search.h"
#include "boards/support/post_bytes.h"
#include "framework/connect_args.h"
#include "framework/program_table.h"
#include "platform/cp932_codec.h"
#include "support/child_process.h"
#include "support/japan_clock.h"
#include "support/message_capture.h"
#include "support/record_bytes.h"
#include "support/temp_folder.h"
#include "support/user_records.h"

namespace qor {
namespace {

namespace fs = std::filesystem;
using test::Bytes;
using test::Le16;
using test::TempFolder;

std::string Sjis(const std::string& utf8) { return Cp932Codec::Encode(utf8).value(); }

// Written 2025-03-01 09:15:30 (fields: seconds, minutes, hours, day, month 0-11, years since 1900…).
std::string Post(int number, int author, const std::string& title, int type = 2) {
  std::string post = test::PostBytes(number, author, {30, 15, 9, 1, 2, 125, 6, 59, 0}, Sjis(title), type);
  post.replace(14, 4, Sjis("山田"));
  return post;
}

// A row's flag and texts as the window shows them.
std::string RowText(const ListRecord& post) {
  std::string row(1, BoardViewer::RowFlag(post));
  for (int c = 0; c < kPostColumnCount; ++c) row += "|" + BoardViewer::CellText(post, c);
  return row;
}

// Every row, top to bottom.
std::vector<std::string> RowTexts(const ItemList& posts) {
  std::vector<std::string> rows;
  for (int record = posts.GetSize() - 1; record >= 0; --record) rows.push_back(RowText(posts.GetAt(record)));
  return rows;
}

// Runs a program to its end.
void RunToItsEnd(const std::vector<std::string>& argv) {
  test::ChildProcess child(argv);
  ASSERT_TRUE(child.Started()) << argv[0];
  ASSERT_EQ(child.Wait(), 0) << argv[0];
}

std::string Board(int number, const std::string& title) {
  return Bytes(256, {{1, "\x03"}, {36, Le16({number})}, {76, Sjis(title)}});
}

// NetDir with users 001 (山田) and 002 (鈴木), board 0 and boards 1, 2 and 5.
class BoardViewerTest : public ::testing::Test {
 protected:
  BoardViewerTest() {
    net_.Write("regist.qor", test::PackedUser(1, "山田", "yamada") + test::PackedUser(2, "鈴木", "suzuki") +
                                 test::PackedUser(3, "佐藤", "sato"));
    net_.Write("bbs/bbsttl.qor", Board(1, "総務") + Board(2, "営業") + Board(5, "技術"));
    net_.Write("bbs/title.txt", Sjis("全体"));
  }
  BoardViewer Viewer(int user, int mainWindow = 0) const {
    char folder[8];
    std::snprintf(folder, sizeof folder, "%03d", user);
    ConnectArgs args;
    EXPECT_TRUE(ParseConnectArgs(*FindProgram("QorBbs"),
                                 "QorConnect " + std::to_string(mainWindow) + " 0 " + (net_ / folder) + " qor.ini login" + folder,
                                 &args, "/nonexistent"));
    UserRecord own;
    own.userNumber = static_cast<int16_t>(user);
    BoardViewer viewer(args, own);
    EXPECT_EQ(viewer.LoadBoards(), 3);
    return viewer;
  }
  std::string Board5(const std::string& name) const { return net_ / ("bbs/005/" + name); }

  // Board 5 with that many posts (every third read by user 001, every seventh important)
  // shown to user 001 after the day's purge, which writes the list anew; by then nobody has
  // written it for a while, so its loading reads it from its end.
  BoardViewer OpenLongBoard(int posts, const std::string& titles = "掲示") {
    std::string list;
    ReadMarkBitmap marks;
    for (int n = 1; n <= posts; ++n) {
      list += Post(n, 2, titles + std::to_string(n), n % 7 == 0 ? 3 : 2);
      if (n % 3 == 0) marks.Set(n);
    }
    net_.Write("bbs/005/bbslst.qor", list);
    net_.Write("bbs/005/chk0001.chk", marks.Bytes());
    BoardViewer viewer = Viewer(1);
    viewer.OnListGone([this] { ++gone_; });
    viewer.SelectBoard(3);
    const std::string path = Board5("bbslst.qor");
    fs::last_write_time(path, fs::last_write_time(path) - std::chrono::minutes(1));
    viewer.SelectBoard(3);
    return viewer;
  }
  // Board 5's list loaded whole, as the unread searches load it.
  ItemList WholeLoad() const {
    ItemList list;
    EXPECT_EQ(LoadPostList(list, Board5("bbslst.qor"), "001"), 1);
    return list;
  }

  test::JapanClock clock_;
  TempFolder net_;
  int gone_ = 0;  // the viewers' lists found changed while their older posts were read
};

TEST_F(BoardViewerTest, RowsAndStatusPaneOfTheShownBoard) {
  std::string list;
  for (int n = 1; n <= 12; ++n) list += Post(n, 2, "掲示" + std::to_string(n), n == 12 ? 3 : 2);
  net_.Write("bbs/005/bbslst.qor", list);
  BoardViewer viewer = Viewer(1);
  viewer.SelectBoard(3);
  EXPECT_EQ(viewer.ShownBoardNumber(), 5);
  EXPECT_EQ(viewer.StatusText(), "掲示板 4　掲示数 12");
  ASSERT_EQ(viewer.RowCount(), 12);
  // Row 0 is the newest post, important and so flagged red.
  const ListRecord& newest = viewer.Posts().GetAt(viewer.RecordOfRow(0));
  EXPECT_EQ(BoardViewer::RowFlag(newest), '1');
  EXPECT_EQ(BoardViewer::RowFlag(viewer.Posts().GetAt(viewer.RecordOfRow(1))), '0');
  const std::vector<std::string> texts = {"未読", "12", "2025/03/01 09:15", "山田", "掲示12"};
  for (int c = 0; c < kPostColumnCount; ++c) EXPECT_EQ(BoardViewer::CellText(newest, c), texts[c]) << c;

  // "次" and "前" go round.
  EXPECT_EQ(viewer.NextBoardIndex(), 0);
  EXPECT_EQ(viewer.PreviousBoardIndex(), 2);
}

// Showing an unread post marks it read once: the state word goes, one reader entry and one bit
// are written; showing it again writes nothing.
TEST_F(BoardViewerTest, ShowingAPostMarksItReadOnce) {
  // Expiring on 30 April 2025: day, month 0-11, full year.
  net_.Write("bbs/005/bbslst.qor", Post(7, 2, "会議").replace(176, 6, Le16({30, 3, 2025})));
  net_.Write("bbs/005/bbs0007.txt", test::ShiftedBytes(Sjis("本文\r\n二行目")));
  net_.Write("bbs/005/fil0007.lst", Bytes(1024, {{1, "C:\\doc\\plan.txt"}, {261, Sjis("計画")}, {312, "att0001.txt"}}));
  BoardViewer viewer = Viewer(1);
  viewer.SelectBoard(3);
  ASSERT_TRUE(viewer.ShowPost(0));
  EXPECT_EQ(BoardViewer::CellText(viewer.Posts().GetAt(0), 0), "");
  EXPECT_EQ(viewer.Body().text, "本文\n二行目");
  EXPECT_EQ(viewer.ExpiryLabel(), "有効期限：2025/04/30");
  EXPECT_EQ(viewer.AttachmentRows(), std::vector<std::string>{"計画"});
  viewer.ToggleAttachmentDisplay();
  EXPECT_EQ(viewer.AttachmentRows(), std::vector<std::string>{"C:\\doc\\plan.txt"});
  const std::string entry = Bytes(32, {{0, Le16({1, 125})}, {4, std::string{'\x03', '\x01', '\x09', '\x0f', '\x1e'}}});
  EXPECT_EQ(TempFolder::Read(Board5("bbs0007.chk")), entry);
  ReadMarkBitmap marks;
  marks.Set(7);
  EXPECT_EQ(TempFolder::Read(Board5("chk0001.chk")), marks.Bytes());
  EXPECT_FALSE(viewer.Rights().remove);

  ASSERT_TRUE(viewer.ShowPost(0));
  EXPECT_EQ(TempFolder::Read(Board5("bbs0007.chk")), entry);
  EXPECT_EQ(viewer.PrintHeader(),
            (std::vector<std::string>{"掲示板　：技術", "登録日時：2025/03/01 09:15", "登録者　：山田", "タイトル：会議"}));
}

// A reader log that cannot be written leaves the post unread, in its row and at the next load.
TEST_F(BoardViewerTest, AFailedMarkKeepsThePostUnread) {
  net_.Write("bbs/005/bbslst.qor", Post(7, 2, "会議"));
  fs::create_directories(Board5("bbs0007.chk"));
  BoardViewer viewer = Viewer(1);
  viewer.SelectBoard(3);
  ASSERT_TRUE(viewer.ShowPost(0));
  EXPECT_EQ(BoardViewer::CellText(viewer.Posts().GetAt(0), 0), "未読");
  EXPECT_EQ(TempFolder::Read(Board5("chk0001.chk")).find_first_not_of('\0'), std::string::npos);
  viewer.ReloadBoard();
  EXPECT_EQ(viewer.Posts().GetAt(0).state, 0);
}

TEST_F(BoardViewerTest, CommandLinesOfTheEntryAndTheComposer) {
  net_.Write("bbs/005/bbslst.qor", Post(7, 2, "会議"));
  BoardViewer viewer = Viewer(1, 4242);
  viewer.SelectBoard(3);
  const std::string fields = "QorConnect 4242 99 " + (net_ / "001") + " qor.ini ";
  // No post shown since the board was chosen: the composer starts without a recipient.
  EXPECT_EQ(viewer.MailLine(99), "QorMail " + fields + "0 0 login001");
  ASSERT_TRUE(viewer.ShowPost(0));
  struct Case {
    std::string line, expected;
  };
  for (const Case& c : std::vector<Case>{
           {viewer.NewPostLine(99), "QorABbs " + fields + "5 0 0 login001"},
           {viewer.UpdatePostLine(99), "QorABbs " + fields + "5 1 7 login001"},
           {viewer.MailLine(99), "QorMail " + fields + "0 2 login001"},
       }) {
    EXPECT_EQ(c.line, c.expected);
  }
}

// The viewer's next-unread moves to the first other board with an unread post and finds its
// oldest unread one; with none anywhere it stays on the shown board.
TEST_F(BoardViewerTest, NextUnreadMovesToTheNextBoardWithAnUnreadPost) {
  net_.Write("bbs/bbslst.qor", Post(1, 2, "a"));
  net_.Write("bbs/002/bbslst.qor", Post(3, 2, "b") + Post(4, 2, "c") + Post(5, 2, "d"));
  ReadMarkBitmap marks;
  marks.Set(1);
  marks.Set(5);
  net_.Write("bbs/chk0001.chk", marks.Bytes());
  net_.Write("bbs/002/chk0001.chk", marks.Bytes());
  BoardViewer viewer = Viewer(1);
  viewer.SelectBoard(0);
  EXPECT_EQ(viewer.NextUnreadRow(0), 2);  // rows 5 4 3: the oldest unread, post 3
  EXPECT_EQ(viewer.ShownBoardNumber(), 2);
  ASSERT_TRUE(viewer.ShowPost(viewer.RecordOfRow(1)));
  ASSERT_TRUE(viewer.ShowPost(viewer.RecordOfRow(2)));
  EXPECT_EQ(viewer.NextUnreadRow(1), -1);
  EXPECT_EQ(viewer.ShownBoardNumber(), 2);
}

// Another post entry's append is noticed; a list of a bad length is told once per change.
TEST_F(BoardViewerTest, ListChangesAreNoticedAndABadListIsToldOncePerChange) {
  net_.Write("bbs/005/bbslst.qor", Post(7, 2, "会議"));
  BoardViewer viewer = Viewer(1);
  viewer.SelectBoard(3);
  EXPECT_FALSE(viewer.HasListFileChanged());
  ListRecord post;
  post.kind = kKindPost;
  post.type = kPostTypeNormal;
  post.numberA = post.numberB = 8;
  ASSERT_TRUE(AppendPostRecord(post, Board5("bbslst.qor")));
  EXPECT_TRUE(viewer.HasListFileChanged());
  viewer.ReloadBoard();
  EXPECT_EQ(viewer.RowCount(), 2);
  EXPECT_FALSE(viewer.HasListFileChanged());

  test::MessageCapture boxes;
  net_.Write("bbs/005/bbslst.qor", std::string(257, 'x'));
  ASSERT_TRUE(viewer.HasListFileChanged());
  viewer.ReloadBoard();
  EXPECT_EQ(viewer.RowCount(), 0);
  EXPECT_FALSE(viewer.HasListFileChanged());
  EXPECT_EQ(boxes.Texts(), std::vector<std::string>{Board5("bbslst.qor") + "\nファイルの形式が違います"});
}

// A list read from its end shows, row by row, what a whole load of it shows: texts, red
// flags, unread marks, the counts and the unread search from the bottom row.
TEST_F(BoardViewerTest, AListReadFromItsEndShowsWhatAWholeLoadShows) {
  for (const int posts : {1, BoardViewer::kFirstRows, BoardViewer::kFirstRows + 1, 300}) {
    SCOPED_TRACE(posts);
    BoardViewer viewer = OpenLongBoard(posts);
    const ItemList whole = WholeLoad();
    EXPECT_EQ(viewer.StatusText(), "掲示板 4　掲示数 " + std::to_string(posts));
    EXPECT_EQ(RowTexts(viewer.Posts()), RowTexts(whole));
    EXPECT_EQ(viewer.NextUnreadRow(viewer.RowCount() - 1), FindUnreadRow(whole, posts - 1));
    EXPECT_FALSE(viewer.HasListFileChanged());
  }
  EXPECT_EQ(gone_, 0);
}

// Another program changes the list after the open read its newest rows: the older rows,
// read when a row of them is drawn or the unread search walks them, are never taken from
// the changed file. They stay blank, the window is told, and the board is loaded anew,
// whole and as the file now stands.
TEST_F(BoardViewerTest, AListChangedBeforeItsOlderRowsAreReadIsLoadedAnewNeverMixed) {
  const int posts = 300;
  const std::string list = Board5("bbslst.qor");
  const std::string other = Board5("other.qor");
  struct Change {
    const char* name;
    std::function<void()> run;  // in another process
  };
  const Change changes[] = {
      {"a post appended", [&] { RunToItsEnd({QOR_TEST_BIN_DIR "/qor_append_posts", Board5(""), "2", "1"}); }},
      {"the list replaced by one of the same length",
       [&] {
         std::string renamed;
         for (int n = 1; n <= posts; ++n) renamed += Post(n, 2, "改題" + std::to_string(n));
         net_.Write("bbs/005/other.qor", renamed);
         RunToItsEnd({"/bin/mv", other, list});
       }},
      {"the oldest post rewritten in place",
       [&] {
         net_.Write("bbs/005/other.qor", Post(1, 2, "改題1"));
         RunToItsEnd({"/bin/dd", "if=" + other, "of=" + list, "conv=notrunc", "status=none"});
       }},
  };
  for (const Change& change : changes) {
    for (const bool bySearch : {false, true}) {
      SCOPED_TRACE(std::string(change.name) + (bySearch ? ", found by the unread search" : ", drawn"));
      gone_ = 0;
      BoardViewer viewer = OpenLongBoard(posts);
      const std::vector<std::string> before = RowTexts(WholeLoad());
      change.run();
      if (bySearch) {
        bool loaded = false;
        const int row = viewer.NextUnreadRow(0, &loaded);
        EXPECT_TRUE(loaded);
        EXPECT_EQ(row, FindUnreadRow(WholeLoad(), viewer.RowCount() - 1));
      } else {
        // The newest rows were read at the open and stand as they were.
        for (int row = 0; row < BoardViewer::kFirstRows; ++row) {
          EXPECT_EQ(RowText(viewer.Posts().GetAt(viewer.RecordOfRow(row))), before[static_cast<size_t>(row)]);
        }
        // The bottom row is the oldest post, read only now.
        EXPECT_EQ(viewer.Posts().GetAt(0).numberA, 0);
        EXPECT_TRUE(viewer.Posts().PartLost());
        EXPECT_TRUE(viewer.HasListFileChanged());
        EXPECT_FALSE(viewer.ShowPost(0));
        EXPECT_EQ(viewer.FindRecord(viewer.Posts().GetAt(posts - 1)), -1);
        EXPECT_FALSE(viewer.DeleteRecord(posts - 1));
        viewer.ReloadBoard();
      }
      EXPECT_EQ(gone_, 1);
      EXPECT_EQ(RowTexts(viewer.Posts()), RowTexts(WholeLoad()));
      EXPECT_NE(RowTexts(viewer.Posts()), before);
      EXPECT_FALSE(viewer.HasListFileChanged());
    }
  }
}

TEST_F(BoardViewerTest, ReadStatusListsEveryUserOfTheDirectory) {
  net_.Write("bbs/bbs0004.chk", Bytes(32, {{0, Le16({3, 98})}, {4, std::string{'\x02', '\x05', '\x0e', '\x07', '\x09'}}}) +
                                    Bytes(32, {{0, Le16({9, 125})}}));
  const auto rows = ReadStatusRows(net_ / "bbs/bbs0004.chk", net_ / "regist.qor");
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"山田", "未読"}, {"鈴木", "未読"}, {"佐藤", "1998/03/05 14:07:09"}};
  EXPECT_EQ(rows, expected);

  net_.Write("bbs/bbs0005.chk", std::string(40, '\0'));
  test::MessageCapture boxes;
  const auto bad = ReadStatusRows(net_ / "bbs/bbs0005.chk", net_ / "regist.qor");
  EXPECT_EQ(boxes.Texts(), std::vector<std::string>{(net_ / "bbs/bbs0005.chk") + "ファイルの形式が違います"});
  EXPECT_EQ(bad[2].second, "未読");
}

}  // namespace
}  // namespace qor
