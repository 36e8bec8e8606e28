// The whereabouts entry's model: the target taken from the command line, the record it edits,
// its heading, destination lists, checks and save.
#include "boards/whereabouts/whereabouts_entry.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <map>
#include <tuple>

#include "boards/support/whereabouts_net.h"
#include "boards/whereabouts/time_button_choice.h"
#include "support/cp932_texts.h"
#include "support/folder_snapshot.h"
#include "support/japan_clock.h"

namespace qor {
namespace {

using test::kTestMoment;
using test::WhereaboutsBytes;

// Destination lists kept in memory, in place of the text-line files.
struct FakeLists {
  // Keyed by the full path of a list file, so a test can tell the common list from each user's.
  std::map<std::string, std::vector<std::string>> files;
  bool prependFails = false;

  // Both functions hold a pointer to this object, so it must outlive the entry that was opened
  // with them. The fixture declares lists_ before entry_ for that order of destruction.
  DestinationListAccess Access() {
    // Looks the path up first, because operator[] alone would add an empty list for a path that
    // was merely read.
    return {[this](const std::string& path) { return files.count(path) ? files[path] : std::vector<std::string>{}; },
            [this](const std::string& path, const std::string& entry) {
              if (prependFails) return false;
              // A path without a list gets one here, holding just the new entry.
              files[path].insert(files[path].begin(), entry);
              return true;
            }};
  }
};

struct Posted {
  WindowHandle window;
  uint32_t message;
};

// User 1 is the one who edits, and the target is user 1 or a colleague. Posted messages are
// collected in posted_ instead of reaching a window, so a test can see whether the main program
// was told.
class WhereaboutsEntryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    net_.WriteDirectory({{1, "山田太郎"}, {2, "鈴木花子"}});
    // The folders exist but are empty: no bord.qor and no DST. What a test finds there later was
    // put there by the test or by the save.
    for (int user : {1, 2}) std::filesystem::create_directories(net_.Folder(user));
  }

  // Opens the entry of user 1 for target on date; the message when it refused.
  std::string Open(const std::string& target, const std::string& date, int mainWindow = 77) {
    std::string message;
    opened_ = entry_.Open(net_.Args("QorIBord", 1, {target, date}, mainWindow), lists_.Access(),
                          &message);
    return message;
  }

  EntrySaveOutcome Save(const EntryFormValues& values) {
    return entry_.Save(values, [this](WindowHandle w, uint32_t m, int64_t, int64_t) {
      posted_.push_back({w, m});
    });
  }

  // The six times run in the order return, arrival, leaving, each as hour and then minute. They
  // are texts, as typed, because the checks on them are part of Save.
  static EntryFormValues Values(const std::string& destination,
                                std::array<std::string, 6> times = {"0", "0", "0", "0", "0", "0"},
                                const std::string& note = "") {
    return {destination, note, std::move(times)};
  }

  test::JapanClock clock_;
  test::WhereaboutsNet net_;
  FakeLists lists_;
  WhereaboutsEntry entry_;
  bool opened_ = false;
  std::vector<Posted> posted_;
};

TEST_F(WhereaboutsEntryTest, TargetUserOtherThanThreeDigitsEndsTheProgramWithItsMessage) {
  // The target becomes part of a path, so just three digits pass. The cases cover a wrong length,
  // letters, a sign and a slash, and two of them have the right length and still fail: "00/" and
  // "-01".
  for (const char* target : {"../001", "1", "0012", "", "abc", "00/", "-01", "1/2"}) {
    SCOPED_TRACE(target);
    const std::string message = Open(target, "20250402");
    EXPECT_FALSE(opened_);
    EXPECT_EQ(message, std::string("行先を入力する利用者の番号が正しくありません（") + target + "）");
  }
  // The same entry object opens normally after the refusals, and the message is empty again.
  EXPECT_EQ(Open("002", "20250402"), "");
  EXPECT_TRUE(opened_);
  // Nothing was formed from the refused targets, let alone written.
  EXPECT_TRUE(std::filesystem::is_empty(net_.Folder(1)));
}

TEST_F(WhereaboutsEntryTest, LineWithoutUserFolderEndsSilently) {
  ConnectArgs args;
  args.connected = true;
  args.targetUser = "001";
  // Starts as "x" so that the empty text at the end proves Open cleared it, not that it was left
  // alone.
  std::string message = "x";
  EXPECT_FALSE(entry_.Open(args, lists_.Access(), &message));
  EXPECT_EQ(message, "");
}

TEST_F(WhereaboutsEntryTest, EntryForTomorrowWritesItsDayFileInExactBytes) {
  ASSERT_EQ(Open("001", "20250402"), "");
  EXPECT_TRUE(entry_.IsLaterDay());
  // A later day is headed with its own date and time 0:00, not with the current moment.
  EXPECT_EQ(entry_.Heading(), "2025年  4月  2日 （水曜）  0時  0分");
  // There is neither a day file nor a bord.qor yet, so the name comes from the directory.
  EXPECT_EQ(entry_.Record().name, "山田太郎");

  const EntrySaveOutcome outcome = Save(Values("大阪出張", {"17", "30", "9", "0", "18", "45"}, "未定"));
  ASSERT_TRUE(outcome.saved) << outcome.message;

  // The whole 256 bytes are compared, so a stray byte between the fields would fail too. The year
  // is stored as the count from 1900, low byte first: 2025 gives 125, or 7D 00, and the month 03
  // is April. The entry time is the moment of saving although the file is for the next day.
  const std::string expected = test::Bytes(256, {
      {0, test::kYamadaTaroCp932},                        // name 山田太郎
      {21, "\x91\xE5\x8D\xE3\x8F\x6F\x92\xA3"},           // destination 大阪出張
      {75, "\x11\x1E"},                                   // return 17:30
      {78, test::kYamadaTaroCp932},                       // writer 山田太郎
      {100, std::string("\x7D\x00\x03\x01\x09\x0F\x1E", 7)},  // 2025-04-01 09:15:30
      {112, std::string("\x09\x00", 2)},                  // arrival 9:00
      {115, "\x12\x2D"},                                  // leaving 18:45
      {128, "\x96\xA2\x92\xE8"},                          // note 未定
      {254, std::string("\x00\x00", 2)},                  // state 0
  });
  EXPECT_EQ(test::TempFolder::Read(net_.DayFile(1, "20250402")), expected);
  // An entry for tomorrow must not touch what the board shows today.
  EXPECT_FALSE(std::filesystem::exists(net_.Bord(1)));
  ASSERT_EQ(posted_.size(), 1u);
  EXPECT_EQ(posted_[0].window, 77u);
  // The main program gets a single message, sent to the window number from the command line.
  EXPECT_EQ(posted_[0].message, WM_RELOAD_WHEREABOUTS);
}

TEST_F(WhereaboutsEntryTest, EntryForTodayOrEarlierEditsBordQorWithTheCurrentMoment) {
  for (const char* date : {"20250401", "20250331", "19991231"}) {
    SCOPED_TRACE(date);
    // Written anew for each date, because the save at the end of the round replaces the record.
    net_.Write(net_.Bord(2), WhereaboutsBytes("鈴木花子", "在席", 1,
                                              {{test::wb::kNote, test::Sjis("昼頃")},
                                               {test::wb::kArrivalHour, "\x08\x1E"}}),
               kTestMoment - 60);
    ASSERT_EQ(Open("002", date), "");
    EXPECT_FALSE(entry_.IsLaterDay());
    EXPECT_EQ(entry_.Path(), net_.Bord(2));
    // Whatever earlier date was asked for, the heading shows the current moment, since bord.qor
    // holds the present state.
    EXPECT_EQ(entry_.Heading(), "2025年  4月  1日 （火曜）  9時 15分");
    EXPECT_EQ(entry_.Record().returnNote, "昼頃");
    EXPECT_EQ(entry_.Record().arrivalMinute, 30);

    // OK with nothing changed: the note goes back as it was, state 0, the own name as writer.
    ASSERT_TRUE(Save(Values("在席", {"0", "0", "8", "30", "0", "0"}, entry_.Record().returnNote)).saved);
    const std::string bytes = test::TempFolder::Read(net_.Bord(2));
    EXPECT_EQ(bytes.substr(0, 8), "\x97\xE9\x96\xD8\x89\xD4\x8E\x71");       // name 鈴木花子
    // Nine bytes are the eight of the name and its closing zero, so remains of a longer writer's
    // name would be noticed.
    EXPECT_EQ(bytes.substr(78, 9), std::string(test::kYamadaTaroCp932, 9));
    EXPECT_EQ(bytes.substr(128, 5), std::string("\x92\x8B\x8D\xA0\0", 5));   // 昼頃
    EXPECT_EQ(bytes.substr(254, 2), std::string("\0\0", 2));
    EXPECT_FALSE(std::filesystem::exists(net_.Folder(2) + "/DST"));
  }
}

TEST_F(WhereaboutsEntryTest, UnreadableRecordOpensEmptyWithTheTargetsName) {
  // Five bytes are no whole record of 256, so its content is ignored and the entry starts empty
  // instead of refusing to open.
  net_.Write(net_.Bord(2), "short", kTestMoment - 60);
  ASSERT_EQ(Open("002", "20250401"), "");
  EXPECT_EQ(entry_.Record().name, "鈴木花子");
  EXPECT_EQ(entry_.Record().destination, "");
  // A target missing from the directory: no name at all.
  ASSERT_EQ(Open("005", "20250401"), "");
  // A well-formed number is enough for Open; the user need not be in the directory.
  EXPECT_EQ(entry_.Record().name, "");
}

TEST_F(WhereaboutsEntryTest, RefusedValueIsToldAndNothingIsWrittenOrPosted) {
  const std::string longNote = "１２３４５";          // 10 bytes
  // 39 single bytes and one character of two make 41, one more than fits. The text has 40
  // characters, so a check that counted characters would let it through.
  const std::string longDestination = std::string(39, 'x') + "東";  // 41 bytes
  // Each case has one bad value, so field and message can be tied to it. The times cover one past
  // the limit, a letter, a sign, and numbers too large for a byte or for an int.
  const struct {
    EntryFormValues values;
    EntryField field;
    const char* message;
  } cases[] = {
      {Values("外出", {"24", "0", "0", "0", "0", "0"}), EntryField::kReturnHour,
       "戻り時間の時は 0 から 23 までの数を入力してください"},
      {Values("外出", {"0", "60", "0", "0", "0", "0"}), EntryField::kReturnMinute,
       "戻り時間の分は 0 から 59 までの数を入力してください"},
      {Values("外出", {"0", "0", "x9", "0", "0", "0"}), EntryField::kArrivalHour,
       "出社予定の時は 0 から 23 までの数を入力してください"},
      {Values("外出", {"0", "0", "0", "-1", "0", "0"}), EntryField::kArrivalMinute,
       "出社予定の分は 0 から 59 までの数を入力してください"},
      {Values("外出", {"0", "0", "0", "0", "300", "0"}), EntryField::kLeavingHour,
       "退社予定の時は 0 から 23 までの数を入力してください"},
      {Values("外出", {"0", "0", "0", "0", "0", "99999999999"}), EntryField::kLeavingMinute,
       "退社予定の分は 0 から 59 までの数を入力してください"},
      {Values("外出", {"0", "0", "0", "0", "0", "0"}, longNote), EntryField::kReturnNote,
       "戻り時間のメモは半角8文字（全角4文字）までです"},
      {Values(longDestination), EntryField::kDestination, "行先は半角40文字（全角20文字）までです"},
      {Values("外出😀"), EntryField::kDestination, "行先に使えない文字があります"},
  };
  ASSERT_EQ(Open("001", "20250402"), "");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    const EntrySaveOutcome outcome = Save(c.values);
    EXPECT_FALSE(outcome.saved);
    EXPECT_EQ(outcome.field, c.field);
    EXPECT_EQ(outcome.message, c.message);
  }
  // The checks come before anything is written, so not even the day folder is created.
  EXPECT_FALSE(std::filesystem::exists(net_.Folder(1) + "/DST"));
  EXPECT_TRUE(posted_.empty());

  // The limits themselves pass: 23:59, a note of 8 bytes, a destination of 40, blank labels.
  const EntrySaveOutcome outcome =
      Save(Values(std::string(38, 'x') + "東", {"23", "59", "", " 7 ", "0", "0"}, "１２３４"));
  EXPECT_TRUE(outcome.saved) << outcome.message;
  const std::string bytes = test::TempFolder::Read(net_.DayFile(1, "20250402"));
  // 23:59 as 0x17 0x3B. In the arrival below, the empty hour label counts as 0 and " 7 " is read
  // as 7.
  EXPECT_EQ(bytes.substr(75, 2), "\x17\x3B");
  EXPECT_EQ(bytes.substr(112, 2), std::string("\x00\x07", 2));
}

TEST_F(WhereaboutsEntryTest, FailedWriteIsToldAndTheMainProgramIsNotTold) {
  ASSERT_EQ(Open("002", "20250402"), "");
  // DST cannot be created: a plain file stands in its place.
  net_.Write(net_.Folder(2) + "/DST", "file", kTestMoment);
  const EntrySaveOutcome outcome = Save(Values("外出"));
  EXPECT_FALSE(outcome.saved);
  // The message names the file that could not be written, so the user learns which one it was.
  EXPECT_EQ(outcome.message, "行先を書き込めませんでした\n" + net_.DayFile(2, "20250402"));
  EXPECT_TRUE(posted_.empty());
}

// The target's DST or whole user folder made a link to a colleague's folder: the save of a
// later day and of today fails and is told, the main program is not told, and nothing is
// created, written or re-moded in that folder.
TEST_F(WhereaboutsEntryTest, ALinkAsTheDayFolderOrUserFolderIsRefusedAndTold) {
  const struct {
    const char* linked;  // below NetDir
    const char* date;
    const char* written;  // the file the save names
  } cases[] = {{"002/DST", "20250402", "002/DST/20250402.qor"},
               {"002", "20250402", "002/DST/20250402.qor"},
               {"002", "20250401", "002/bord.qor"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.linked) + " " + c.date);
    test::TempFolder outside;
    const std::string target = outside.Path() + "/folder";
    test::WritePrivateFolder(target, {{"bord.qor", WhereaboutsBytes("他人", "秘密", 1)},
                                      {"qor.ini", "[Environment]\r\nTitle=mine\r\n"}});
    // Taken before the entry is opened and compared after the save, so a change made by either
    // step would show.
    const auto before = test::FolderSnapshot(outside.Path());
    std::filesystem::remove_all(net_.Folder(2));
    std::filesystem::create_directories(net_.Folder(2));
    // For 002/DST this finds nothing and the real user folder stays. For 002 it takes away the
    // folder just made, so that the link can have its name.
    std::filesystem::remove_all(net_.Path() + "/" + c.linked);
    std::filesystem::create_symlink(target, net_.Path() + "/" + c.linked);
    posted_.clear();
    // Opening succeeds even through the link; it is the save that is refused.
    ASSERT_EQ(Open("002", c.date), "");
    const EntrySaveOutcome outcome = Save(Values("外出"));
    EXPECT_FALSE(outcome.saved);
    EXPECT_EQ(outcome.message, "行先を書き込めませんでした\n" + net_.Path() + "/" + c.written);
    EXPECT_TRUE(posted_.empty());
    EXPECT_EQ(test::FolderSnapshot(outside.Path()), before);
    // Removes the link itself and not the folder behind it.
    std::filesystem::remove(net_.Path() + "/" + c.linked);
  }
}

TEST_F(WhereaboutsEntryTest, NoMainWindowMeansNoMessage) {
  // A window number of 0 stands for no main program. The save works as usual and posts nothing.
  ASSERT_EQ(Open("001", "20250401", 0), "");
  ASSERT_TRUE(Save(Values("外出")).saved);
  EXPECT_TRUE(posted_.empty());
}

TEST_F(WhereaboutsEntryTest, DestinationsComeCommonFirstAndRegisteringPrependsToTheTargetsList) {
  lists_.files[net_.Path() + "/dest.qor"] = {"本社", "", "Tokyo"};
  lists_.files[net_.Folder(2) + "/dest.qor"] = {"大阪", "本社"};
  lists_.files[net_.Folder(1) + "/dest.qor"] = {"自分の行先"};
  ASSERT_EQ(Open("002", "20250401"), "");
  // Common list first, then the target's, with blank lines and the repeated 本社 kept. User 1's own
  // list does not appear because the entry is for user 2.
  EXPECT_EQ(entry_.Destinations(), (std::vector<std::string>{"本社", "", "Tokyo", "大阪", "本社"}));

  EXPECT_FALSE(entry_.CanRegisterDestination(""));
  EXPECT_FALSE(entry_.CanRegisterDestination("大阪"));
  // Tokyo is in the list, and letters that differ only in case count as the same entry. A trailing
  // space, as in "大阪 " below, makes a different one.
  EXPECT_FALSE(entry_.CanRegisterDestination("TOKYO"));
  EXPECT_TRUE(entry_.CanRegisterDestination("名古屋"));
  EXPECT_TRUE(entry_.CanRegisterDestination("大阪 "));

  ASSERT_TRUE(entry_.RegisterDestination("名古屋"));
  // In the combined list the new entry goes before the common ones too, while on file it is added
  // to the target's list.
  EXPECT_EQ(entry_.Destinations().front(), "名古屋");
  EXPECT_EQ(lists_.files[net_.Folder(2) + "/dest.qor"],
            (std::vector<std::string>{"名古屋", "大阪", "本社"}));
  EXPECT_FALSE(entry_.CanRegisterDestination("名古屋"));

  lists_.prependFails = true;
  EXPECT_FALSE(entry_.RegisterDestination("福岡"));
  // Five entries and the one registered make six; the failed 福岡 must not appear in a list when it
  // was not stored.
  EXPECT_EQ(entry_.Destinations().size(), 6u);
}

TEST_F(WhereaboutsEntryTest, DestinationListsOnDiskAreTheTextLineFiles) {
  net_.Write(net_.Path() + "/dest.qor", test::Sjis("本社\r\n支店\r\n"), kTestMoment);
  net_.Write(net_.Folder(2) + "/dest.qor", test::Sjis("大阪\r\n"), kTestMoment);
  std::string message;
  ASSERT_TRUE(entry_.Open(net_.Args("QorIBord", 1, {"002", "20250401"}), TextLineDestinationLists(),
                          &message));
  EXPECT_EQ(entry_.Destinations(), (std::vector<std::string>{"本社", "支店", "大阪"}));
  ASSERT_TRUE(entry_.RegisterDestination("名古屋"));
  // The new line is put in front with its own line end, and the lines already there keep their
  // bytes.
  EXPECT_EQ(test::TempFolder::Read(net_.Folder(2) + "/dest.qor"), test::Sjis("名古屋\r\n大阪\r\n"));
  EXPECT_EQ(test::TempFolder::Read(net_.Path() + "/dest.qor"), test::Sjis("本社\r\n支店\r\n"));
}

TEST(TimeButtonChoiceTest, StoredTimesCheckTheirButtonsOrOther) {
  using C = TimeButtonChoice;
  // Within these cases 8 to 19 have a button of their own. 7, 20 and 0 fall to the "other" button,
  // which keeps the hour as its value.
  const std::tuple<int, C> hours[] = {
      {18, {C::kPreset, 18}}, {8, {C::kPreset, 8}}, {19, {C::kPreset, 19}},
      {7, {C::kOther, 7}},    {20, {C::kOther, 20}}, {0, {C::kOther, 0}}};
  for (const auto& [hour, choice] : hours) EXPECT_EQ(C::ForHour(hour), choice) << hour;
  // Multiples of five from 0 to 55 have buttons, and 7 goes to "other". 60 and -5 are multiples of
  // five without a button, so nothing is checked, while -3 is no multiple and goes to "other".
  const std::tuple<int, C> minutes[] = {
      {30, {C::kPreset, 30}}, {0, {C::kPreset, 0}}, {55, {C::kPreset, 55}},
      {7, {C::kOther, 7}},    {60, {C::kNone, 60}}, {-5, {C::kNone, -5}},
      {-3, {C::kOther, -3}},  {261, {C::kPreset, 5}}};  // a signed byte: 261 is 5
  for (const auto& [minute, choice] : minutes) EXPECT_EQ(C::ForMinute(minute), choice) << minute;
}

TEST(TimeButtonChoiceTest, LabelsReadAsUnsignedNumbers) {
  // A blank label counts as 0, and -1 marks a text that is no number. "-3" therefore gives -1 and
  // not a negative time, and full-width digits are refused as well.
  const std::tuple<const char*, int> labels[] = {
      {"12", 12}, {"", 0}, {"  ", 0}, {" 7 ", 7}, {"007", 7}, {"x", -1}, {"-3", -1}, {"1 2", -1}, {"１２", -1}};
  for (const auto& [text, value] : labels) EXPECT_EQ(ReadTimeLabel(text), value) << text;
}

}  // namespace
}  // namespace qor
