// The whereabouts board's model: which users it shows and in which order, their texts and
// colours, the detail list, the CSV export, 在席, 削除, the program fields and the timer.
#include "boards/whereabouts/whereabouts_board.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <utility>

#include "boards/support/whereabouts_net.h"
#include "boards/whereabouts/refresh_ticker.h"
#include "boards/whereabouts/whereabouts_csv.h"
#include "platform/message_box.h"
#include "support/cp932_texts.h"
#include "support/injected_fault.h"
#include "support/japan_clock.h"

namespace qor {
namespace {

using test::ByteAt;
using test::kTestMoment;
using test::Sjis;
using test::WhereaboutsBytes;
namespace wb = test::wb;

// One day in seconds. Tests subtract it from kTestMoment to give a file a write time of yesterday.
constexpr std::time_t kDay = 24 * 3600;

// Entry time bytes: month 0-11, day, hour, minute.
std::pair<size_t, std::string> Entered(int month0, int day, int hour, int minute) {
  // Four neighbouring bytes starting at kEntryMonth. The month is zero-based and the board adds
  // one when it shows it: Entered(3, 1, 8, 5) appears as "04/01 08:05". The string is built from a
  // brace list because a zero byte would end a literal.
  return {wb::kEntryMonth, std::string{static_cast<char>(month0), static_cast<char>(day),
                                       static_cast<char>(hour), static_cast<char>(minute)}};
}

// The hour byte and the minute byte after it, so a single patch at an hour offset sets both:
// Times(15, 0) at kReturnHour is shown as "15時 00分".
std::string Times(int hour, int minute) { return ByteAt(hour) + ByteAt(minute); }

// A board seen by user 1 with five listed users. Users 3, 1 and 2 have a bord.qor with states 1, 2
// and 0; users 4 and 6 have none. Tests address rows by index, so the order 3, 1, 2, 4, 6 matters
// throughout: row 1 is the own row and row 2 is user 2.
class WhereaboutsBoardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    net_.WriteDirectory({{1, "山田太郎"}, {2, "鈴木花子"}, {3, "佐藤一郎"}, {4, "田中"}});
    // Shown in this order, not the directory's; user 6's folder text names no folder.
    net_.WriteDisplayedUsers(1, {{3, "佐藤一郎"}, {1, "山田太郎"}, {2, "鈴木花子"}, {4, "田中"}});
    // Three bytes are overwritten with three others, so the record keeps its 64 bytes and the list
    // still divides evenly. The user stays in the list and gets a row without data.
    std::string odd = test::PackedUser(6, "名無し", "x");
    odd.replace(21, 3, "../");
    AppendFile(net_.Folder(1) + "/regist.qor", odd);

    // Ten minutes before the test moment is still the same day, so these records count as written
    // today and no day file takes their place when the board reads them.
    const std::time_t today = kTestMoment - 600;
    net_.Write(net_.Bord(3), WhereaboutsBytes("佐藤一郎", "在席", 1,
                                              {{wb::kWriter, Sjis("佐藤一郎")}, Entered(3, 1, 8, 5)}),
               today);
    // The note fills the return time column in place of an hour, and state 2 selects the end
    // colour. The entry time inside the record is yesterday's although the file itself was written
    // today.
    net_.Write(net_.Bord(1), WhereaboutsBytes("山田太郎", "帰宅", 2,
                                              {{wb::kWriter, Sjis("山田太郎")}, {wb::kNote, Sjis("未定")},
                                               Entered(2, 31, 18, 30)}),
               today);
    // The comma in the destination is there for the CSV test, which has to quote this cell. The
    // writer is another user than the record's own, so a mix-up of the two columns would show.
    net_.Write(net_.Bord(2), WhereaboutsBytes("鈴木花子", "会議,本社", 0,
                                              {{wb::kReturnHour, Times(15, 0)},
                                               {wb::kArrivalHour, Times(9, 30)},
                                               {wb::kLeavingHour, Times(18, 0)},
                                               {wb::kWriter, Sjis("山田太郎")}, Entered(3, 1, 9, 0)}),
               today);
  }

  static void AppendFile(const std::string& path, const std::string& bytes) {
    std::string all = test::TempFolder::Read(path) + bytes;
    std::ofstream(path, std::ios::binary | std::ios::trunc) << all;
  }

  // The settings go into user 1's own qor.ini and reach a board at its ReadSettings call, so a
  // test writes them before it calls Board().
  void WriteSettings(const std::string& lines) const {
    net_.Write(net_.Folder(1) + "/qor.ini", Sjis(lines), kTestMoment);
  }

  // Each call builds a separate board from the files as they stand at that moment, reading the
  // settings before the rows. Changes made to the files afterwards show up after another
  // RefreshBoard or in a new Board().
  WhereaboutsBoard Board() const {
    UserRecord own;
    own.userNumber = 1;
    own.name = "山田太郎";
    WhereaboutsBoard board(net_.Args("QorBord", 1, {}), own);
    board.ReadSettings();
    board.RefreshBoard();
    return board;
  }

  static std::vector<std::string> Joined(const WhereaboutsBoard& board) {
    std::vector<std::string> lines;
    for (int i = 0; i < board.RowCount(); ++i) {
      std::string line;
      // The bar is put in once the line has some text, so empty cells further on stay visible: a
      // row with an empty writer ends in "|".
      for (const std::string& text : board.RowTexts(i)) line += (line.empty() ? "" : "|") + text;
      lines.push_back(line.empty() ? "|" : line);
    }
    return lines;
  }

  // Declared before net_, so the test's clock is in place before the folders are built and until
  // they are gone.
  test::JapanClock clock_;
  test::WhereaboutsNet net_;
};

TEST_F(WhereaboutsBoardTest, RowsFollowTheDisplayedUsersWithTheirTextsAndColours) {
  const WhereaboutsBoard board = Board();
  EXPECT_EQ(board.ColumnTitles(),
            (BoardColumnTexts{"名前", "行先", "戻り時間", "出社予定", "退社予定", "記入日時", "記入者"}));
  EXPECT_EQ(Joined(board), (std::vector<std::string>{
      "佐藤一郎|在席|00時 00分|00時 00分|00時 00分|04/01 08:05|佐藤一郎",
      "山田太郎|帰宅|未定|00時 00分|00時 00分|03/31 18:30|山田太郎",
      "鈴木花子|会議,本社|15時 00分|09時 30分|18時 00分|04/01 09:00|山田太郎",
      "田中|行き先データがありません|00時 00分|00時 00分|00時 00分|00/00 00:00|",
      "名無し|行き先データがありません|00時 00分|00時 00分|00時 00分|00/00 00:00|",
  }));
  // The colours follow the state in each record: 1 gives kStart, 2 gives kEnd and 0 gives kNormal.
  // The two rows without a record are normal as well.
  const RowColour colours[] = {RowColour::kStart, RowColour::kEnd, RowColour::kNormal,
                               RowColour::kNormal, RowColour::kNormal};
  for (int i = 0; i < board.RowCount(); ++i) EXPECT_EQ(board.Colour(i), colours[i]) << i;
  const int numbers[] = {3, 1, 2, 4, 6};
  for (int i = 0; i < board.RowCount(); ++i) EXPECT_EQ(board.Row(i).userNumber, numbers[i]);
  EXPECT_EQ(board.Title(), "山田太郎");
}

TEST_F(WhereaboutsBoardTest, SettingsGiveColoursPeriodAndBlankZeroTimesInTheBoardListOnly) {
  // Built before qor.ini gets its colours and period, so it shows the values used without them,
  // and a status text without the automatic refresh part.
  WhereaboutsBoard defaults = Board();
  EXPECT_EQ(defaults.Settings().startColor, 255u);
  EXPECT_EQ(defaults.Settings().endColor, 16711680u);
  EXPECT_EQ(defaults.StatusText(), "09:15:30 現在");

  WriteSettings("[Environment]\r\nBordAutoUpdateSec=5\r\n[Bord]\r\nStartColor=65280\r\n"
                "EndColor=8421504\r\nZeroSpace=1\r\n");
  WhereaboutsBoard board = Board();
  EXPECT_EQ(board.Settings().startColor, 65280u);
  EXPECT_EQ(board.Settings().endColor, 8421504u);
  EXPECT_EQ(board.StatusText(), "09:15:30 現在 (5秒毎に自動更新中)");
  // With ZeroSpace=1 the three times of 0:00 become empty cells, which leaves four bars in a row
  // between the destination and the entry time.
  EXPECT_EQ(Joined(board)[0], "佐藤一郎|在席||||04/01 08:05|佐藤一郎");
  EXPECT_EQ(Joined(board)[1], "山田太郎|帰宅|未定|||03/31 18:30|山田太郎");
  // A time is blank when hour and minute are both zero. 15:00 has a zero minute and is still
  // written out.
  EXPECT_EQ(Joined(board)[2], "鈴木花子|会議,本社|15時 00分|09時 30分|18時 00分|04/01 09:00|山田太郎");

  ASSERT_TRUE(board.ToggleDetail(0));
  // The same record in the detail list keeps "00時 00分" under the same settings, and its first cell
  // is the date instead of the name.
  EXPECT_EQ(Joined(board)[0], "2025/04/01|在席|00時 00分|00時 00分|00時 00分|04/01 08:05|佐藤一郎");
  EXPECT_EQ(board.Colour(0), RowColour::kStart);
}

TEST_F(WhereaboutsBoardTest, CsvOfBothListsQuotesOnlyWhatHoldsACommaQuoteOrLineBreak) {
  // A later day for user 2 whose destination contains quotes. It appears in the detail list alone,
  // so the board's CSV is not affected by it.
  net_.Write(net_.DayFile(2, "20250402"),
             WhereaboutsBytes("鈴木花子", "\"本社\"", 0, {{wb::kWriter, Sjis("鈴木花子")}, Entered(2, 28, 17, 0)}),
             kTestMoment - kDay);
  WhereaboutsBoard board = Board();
  const std::string boardCsv = board.CsvBytes();
  // The header line, byte for byte.
  EXPECT_EQ(boardCsv.substr(0, 7), "\x96\xBC\x91\x4F,\x8D\x73");
  EXPECT_EQ(boardCsv, Sjis(
      "名前,行先,戻り時間,出社予定,退社予定,記入日時,記入者\r\n"
      "佐藤一郎,在席,00時 00分,00時 00分,00時 00分,04/01 08:05,佐藤一郎\r\n"
      "山田太郎,帰宅,未定,00時 00分,00時 00分,03/31 18:30,山田太郎\r\n"
      "鈴木花子,\"会議,本社\",15時 00分,09時 30分,18時 00分,04/01 09:00,山田太郎\r\n"
      "田中,行き先データがありません,00時 00分,00時 00分,00時 00分,00/00 00:00,\r\n"
      "名無し,行き先データがありません,00時 00分,00時 00分,00時 00分,00/00 00:00,\r\n"));

  ASSERT_TRUE(board.ToggleDetail(2));
  // The export follows the list on screen, so the header now starts with 日付. A cell with quotes is
  // enclosed and each inner quote doubled: "本社" with its two quotes comes out with three on either
  // side.
  EXPECT_EQ(board.CsvBytes(), Sjis(
      "日付,行先,戻り時間,出社予定,退社予定,記入日時,記入者\r\n"
      "2025/04/01,\"会議,本社\",15時 00分,09時 30分,18時 00分,04/01 09:00,山田太郎\r\n"
      "2025/04/02,\"\"\"本社\"\"\",00時 00分,00時 00分,00時 00分,03/28 17:00,鈴木花子\r\n"));

  const std::string file = net_.Path() + "/dest.csv";
  net_.Write(file, "an older and longer export", kTestMoment);
  ASSERT_TRUE(WriteBoardCsv(file, board.CsvBytes()));
  EXPECT_EQ(test::TempFolder::Read(file), board.CsvBytes());
  EXPECT_FALSE(WriteBoardCsv(net_.Path() + "/no/such/folder/dest.csv", "x"));
  // An export that fails on a full disk keeps the earlier one.
  {
    // The fault lasts until the end of this block, so the comparison after it reads the file
    // without interference.
    test::InjectedFault fault(file, test::FaultCall::kWrite, test::FaultError::kNoSpace);
    EXPECT_FALSE(WriteBoardCsv(file, "new"));
  }
  EXPECT_EQ(test::TempFolder::Read(file), board.CsvBytes());
}

TEST_F(WhereaboutsBoardTest, CsvWritesACharacterWithoutCp932FormAsQuestionMark) {
  // 0x85 0x40 is no CP932 character: the row text holds U+FFFD.
  net_.Write(net_.Bord(4), test::Bytes(256, {{wb::kName, "AB"}, {wb::kDestination, "x\x85\x40y"}}),
             kTestMoment - 60);
  const std::string csv = Board().CsvBytes();
  // The leading line break ties the match to the start of a row. The two bytes 0x85 0x40 became
  // one U+FFFD in the row text, so one question mark stands between x and y.
  EXPECT_NE(csv.find("\r\nAB,x?y,"), std::string::npos);
}

TEST_F(WhereaboutsBoardTest, DetailListShowsOneUsersDaysAndBackShowsTheRowsInMemory) {
  net_.Write(net_.DayFile(1, "20250405"), WhereaboutsBytes("山田太郎", "出張", 0), kTestMoment - kDay);
  net_.Write(net_.DayFile(1, "20250331"), WhereaboutsBytes("山田太郎", "昨日", 0), kTestMoment - kDay);
  WhereaboutsBoard board = Board();
  // Tried on a temporary copy, so the board used in the rest of the test is untouched by the
  // refused call. Without a selected row there is no user whose days could be shown.
  EXPECT_FALSE(WhereaboutsBoard(board).ToggleDetail(-1));
  EXPECT_TRUE(board.CanToggleDetail(1));
  EXPECT_FALSE(board.CanToggleDetail(-1));

  ASSERT_TRUE(board.ToggleDetail(1));
  ASSERT_TRUE(board.IsDetail());
  EXPECT_EQ(board.ColumnTitles()[0], "日付");
  // Today's row from bord.qor plus 5 April. The file of 31 March is past, and loading the detail
  // list deletes it, as the check on DayFile below confirms.
  ASSERT_EQ(board.RowCount(), 2);
  EXPECT_EQ(board.Row(1).dateLabel, "2025/04/05");
  EXPECT_EQ(board.Row(1).userNumber, 1);
  EXPECT_FALSE(std::filesystem::exists(net_.DayFile(1, "20250331")));
  // In the detail list the toggle leads back to the board, which needs no selected row, so -1 is
  // accepted here although the board list refuses it.
  EXPECT_TRUE(board.CanToggleDetail(-1));
  EXPECT_FALSE(board.CanAddressUser(0));

  // Back to the board: no file is read again.
  net_.Write(net_.Bord(3), WhereaboutsBytes("佐藤一郎", "外出", 0), kTestMoment);
  ASSERT_TRUE(board.ToggleDetail(-1));
  EXPECT_FALSE(board.IsDetail());
  // The file already says 外出. The old text shows that going back uses the rows kept from the last
  // refresh.
  EXPECT_EQ(board.Row(0).record.destination, "在席");
  // A refresh reads them and leaves the detail list.
  ASSERT_TRUE(board.ToggleDetail(0));
  board.RefreshBoard();
  EXPECT_FALSE(board.IsDetail());
  EXPECT_EQ(board.Row(0).record.destination, "外出");
}

TEST_F(WhereaboutsBoardTest, DeleteTakesTheOwnDayFileOfTheSelectedRow) {
  for (const char* date : {"20250402", "20250403", "20250405"}) {
    net_.Write(net_.DayFile(1, date), WhereaboutsBytes("山田太郎", date, 0), kTestMoment - kDay);
  }
  net_.Write(net_.DayFile(2, "20250402"), WhereaboutsBytes("鈴木花子", "x", 0), kTestMoment - kDay);
  WhereaboutsBoard board = Board();

  ASSERT_TRUE(board.ToggleDetail(2));  // another user's days
  EXPECT_FALSE(board.CanDeleteDay(1));
  EXPECT_FALSE(board.DeleteDayRow(1));
  EXPECT_TRUE(std::filesystem::exists(net_.DayFile(2, "20250402")));

  // The refresh also leaves the detail list. Without it the next ToggleDetail would go back to the
  // board instead of opening the days of row 1, the own user.
  board.RefreshBoard();
  ASSERT_TRUE(board.ToggleDetail(1));
  ASSERT_EQ(board.RowCount(), 4);
  EXPECT_FALSE(board.CanDeleteDay(-1));
  ASSERT_TRUE(board.DeleteDayRow(1));
  // The same index again on purpose: once 2 April is gone, 3 April has moved up to row 1. With 5
  // April left, two rows remain including today's.
  ASSERT_TRUE(board.DeleteDayRow(1));
  EXPECT_FALSE(std::filesystem::exists(net_.DayFile(1, "20250402")));
  EXPECT_FALSE(std::filesystem::exists(net_.DayFile(1, "20250403")));
  ASSERT_EQ(board.RowCount(), 2);
  EXPECT_EQ(board.Row(1).dateLabel, "2025/04/05");
  // The today row names today's day file, which does not exist; bord.qor is never deleted.
  EXPECT_FALSE(board.DeleteDayRow(0));
  EXPECT_TRUE(std::filesystem::exists(net_.Bord(1)));
  ASSERT_TRUE(board.DeleteDayRow(1));
  EXPECT_EQ(board.RowCount(), 1);
  EXPECT_FALSE(board.CanDeleteDay(0));  // one row left
}

TEST_F(WhereaboutsBoardTest, ProgramFieldsNameTheSelectedUserAndTheDay) {
  net_.Write(net_.DayFile(1, "20250405"), WhereaboutsBytes("山田太郎", "出張", 0), kTestMoment - kDay);
  WhereaboutsBoard board = Board();
  // The user number is padded to three digits, and from the board list the day is today's, 1 April
  // 2025. With no row selected there are no fields at all.
  EXPECT_EQ(board.EntryFields(2), (std::vector<std::string>{"002", "20250401"}));
  EXPECT_EQ(board.EntryFields(-1), std::nullopt);
  EXPECT_EQ(board.MailFields(2), (std::vector<std::string>{"0", "002"}));
  EXPECT_EQ(board.RecipientFields(0), (std::vector<std::string>{"003"}));
  EXPECT_TRUE(board.RecipientFields(-1).empty());

  ASSERT_TRUE(board.ToggleDetail(1));
  // In the detail list the user is the one whose days are shown, and the day comes from the
  // selected row.
  EXPECT_EQ(board.EntryFields(1), (std::vector<std::string>{"001", "20250405"}));
  EXPECT_TRUE(board.MailFields(1).empty());
  board.ToggleDetail(-1);
  ASSERT_TRUE(board.ToggleDetail(0));
  EXPECT_EQ(board.EntryFields(0), std::nullopt);  // another user's days
}

TEST_F(WhereaboutsBoardTest, PresentSetsTheOwnStartTextOnTheOwnRowAndZaisekiOnOthers) {
  WriteSettings("[Environment]\r\nStartText=出勤\r\n");
  WhereaboutsBoard board = Board();
  const std::optional<PresentRequest> own = board.PresentFor(1);
  ASSERT_TRUE(own);
  EXPECT_EQ(own->question, "山田太郎さんを出勤にしますか？");
  // Row 2 is another user, so the own StartText 出勤 does not apply and the text is 在席.
  const std::optional<PresentRequest> other = board.PresentFor(2);
  ASSERT_TRUE(other);
  EXPECT_EQ(other->question, "鈴木花子さんを在席にしますか？");
  EXPECT_FALSE(board.PresentFor(-1));

  ASSERT_TRUE(board.SetPresent(*other));
  // Checked on the raw file because SetPresent has to change some fields and keep others. The
  // return goes from 15:00 to 0:00, while arrival 9:30 (0x09 0x1E) and leaving 18:00 (0x12 0x00)
  // stay.
  const std::string bytes = test::TempFolder::Read(net_.Bord(2));
  EXPECT_EQ(bytes.substr(21, 5), std::string("\x8D\xDD\x90\xC8\0", 5));  // 在席
  EXPECT_EQ(bytes.substr(75, 2), std::string("\0\0", 2));               // return 0:00
  EXPECT_EQ(bytes.substr(112, 2), "\x09\x1E");                          // arrival kept
  EXPECT_EQ(bytes.substr(115, 2), std::string("\x12\0", 2));            // leaving kept
  EXPECT_EQ(bytes.substr(78, 8), test::kYamadaTaroCp932);  // writer: own name
  // The state is stored low byte first, so 01 00 is state 1, which gives the start colour after
  // the refresh.
  EXPECT_EQ(bytes.substr(254, 2), std::string("\x01\0", 2));
  ASSERT_TRUE(board.SetPresent(*own));
  board.RefreshBoard();
  EXPECT_EQ(board.Row(1).record.destination, "出勤");
  // The note 未定 is cleared along with the return time; left in place, it would still fill the
  // return column of a user who is back.
  EXPECT_EQ(board.Row(1).record.returnNote, "");
  EXPECT_EQ(board.Colour(2), RowColour::kStart);

  // An empty StartText means 在席.
  WriteSettings("[Environment]\r\nStartText=\r\n");
  EXPECT_EQ(Board().PresentFor(1)->text, "在席");
}

TEST_F(WhereaboutsBoardTest, BadLengthDisplayedListIsToldOncePerChangeOfTheFile) {
  WhereaboutsBoard board = Board();
  // The first box has a refresh run behind it, as the timer's would.
  bool behind = true;
  std::vector<std::string> told;
  SetMessagePresenter([&](const MessageRequest& request) {
    told.push_back(request.text);
    // The exchange lets the nested refresh run for the first box alone. The board must have noted
    // the file as told before it shows the box, or this inner refresh would tell it a second time.
    if (std::exchange(behind, false)) board.RefreshBoard();
    return MessageAnswer::kOk;
  });
  const std::string list = net_.Folder(1) + "/regist.qor";
  // Five records of 64 bytes plus one make 321, which does not divide evenly. The board then shows
  // no rows at all, not the five whole ones.
  AppendFile(list, "x");
  board.RefreshBoard();
  board.RefreshBoard();
  EXPECT_EQ(board.RowCount(), 0);
  ASSERT_EQ(told.size(), 1u);
  EXPECT_EQ(told[0], list + "\nファイルの形式が違います");
  // 322 bytes is still a bad length, but the file has changed since the last box, so it is told
  // once more.
  AppendFile(list, "y");
  board.RefreshBoard();
  EXPECT_EQ(told.size(), 2u);
  // Growing the file to 384 bytes fills the end with zeros, so it holds six whole records again
  // and the board lists six rows.
  std::filesystem::resize_file(list, 6 * 64);
  board.RefreshBoard();
  EXPECT_EQ(board.RowCount(), 6);
  // The presenter refers to this test's local variables, so it has to be taken out before they go
  // out of scope.
  SetMessagePresenter(nullptr);
}

TEST_F(WhereaboutsBoardTest, StandaloneBoardShowsTheProgramFoldersListAndReadsFoldersBesideIt) {
  const std::string programFolder = net_.Path() + "/bin";
  net_.Write(programFolder + "/regist.qor", test::PackedUser(2, "鈴木花子", "s"), kTestMoment);
  ConnectArgs args;
  // The empty command line leaves the board without a connection, so it takes the list from the
  // program folder and looks for user folders next to that folder: bin/regist.qor names user 2,
  // and the record comes from 002/bord.qor beside bin.
  ASSERT_TRUE(ParseConnectArgs(*FindProgram("QorBord"), "", &args, programFolder));
  WhereaboutsBoard board(args, UserRecord{});
  board.ReadSettings();
  board.RefreshBoard();
  ASSERT_EQ(board.RowCount(), 1);
  EXPECT_EQ(board.Row(0).record.destination, "会議,本社");
  EXPECT_EQ(board.OwnUserNumber(), 0);
  EXPECT_EQ(board.Title(), "");
}

TEST_F(WhereaboutsBoardTest, MissingDisplayedListShowsNobody) {
  std::filesystem::remove(net_.Folder(1) + "/regist.qor");
  EXPECT_EQ(Board().RowCount(), 0);
}

TEST(RefreshTickerTest, RefreshFallsDueEveryPeriodthTickFromThePeriodthOn) {
  // Position n of the text is tick n. Period 5 is due at ticks 5 and 10 and period 2 at each even
  // tick; period 1 is first due at tick 2, and period 0 is not due at all.
  const struct {
    int period;
    const char* due;  // ticks 1..12, 'x' where a refresh is posted
  } cases[] = {
      {5, "....x....x.."},
      {1, ".xxxxxxxxxxx"},
      {2, ".x.x.x.x.x.x"},
      {0, "............"},
  };
  for (const auto& c : cases) {
    RefreshTicker ticker;
    std::string due;
    for (int tick = 0; tick < 12; ++tick) due += ticker.Tick(c.period) ? 'x' : '.';
    EXPECT_EQ(due, c.due) << c.period;
  }
}

}  // namespace
}  // namespace qor
