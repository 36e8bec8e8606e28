/*
 * Checks the 256-byte whereabouts record, first as bytes and then as the main program writes it at
 * start and exit. The first tests pack a record, compare it with a hand-built image and read it
 * back, including cut and short data. The later ones share a fixture that lays out a network
 * folder with an earlier record, lets the program overwrite it and reads the file again. Message
 * boxes are answered from a queue, so the order of the answers must follow the order of the
 * questions.
 */
#include "framework/whereabouts_record.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "main/main_app.h"
#include "main/support/scoped_pc.h"
#include "support/cp932_texts.h"
#include "support/message_capture.h"
#include "support/file_bytes.h"
#include "support/temp_folder.h"
#include "support/user_records.h"
#include "platform/profile_string.h"

namespace {

using namespace qor::test;

using qor::MessageAnswer;
using qor::WhereaboutsRecord;

// A fixed time with a different value in each field, so swapped bytes would show. tm_year counts
// from 1900 and tm_mon from 0, so 105 and 0 mean January 2005.
std::tm Moment() {
  std::tm t{};
  t.tm_year = 105;
  t.tm_mon = 0;
  t.tm_mday = 9;
  t.tm_hour = 8;
  t.tm_min = 7;
  t.tm_sec = 6;
  return t;
}

TEST(WhereaboutsRecordTest, PacksEveryFieldAtItsOffset) {
  WhereaboutsRecord record;
  record.name = "山田太郎";
  record.destination = "外出";
  record.returnHour = 15;
  record.returnMinute = 30;
  record.arrivalHour = 9;
  record.arrivalMinute = -1;
  record.leavingHour = 18;
  record.leavingMinute = 45;
  record.writerToWrite = "ab";
  record.returnNote = "未定";
  record.state = WhereaboutsRecord::kGoneHome;
  // Packing takes the writer from writerToWrite, and reading puts the same bytes at offset 78 into
  // writerRead, so this value must not reach the image.
  record.writerRead = "ignored";
  // The whole image is compared, so bytes not set below must be packed as zero, including the rest
  // of each text field.
  std::string expected(256, '\0');
  expected.replace(0, 8, kYamadaTaroCp932);
  expected.replace(21, 4, "\x8A\x4F\x8F\x6F");
  expected[75] = 15;
  expected[76] = 30;
  expected.replace(78, 2, "ab");
  expected[100] = 105;
  // The month is stored as tm counts it, from 0, while entryMonth reads back as 1.
  expected[102] = 0;
  expected[103] = 9;
  expected[104] = 8;
  expected[105] = 7;
  expected[106] = 6;
  expected[112] = 9;
  // A time of -1 is stored as the byte FF and must come back as -1, so the byte is read as signed.
  expected[113] = '\xFF';
  expected[115] = 18;
  expected[116] = 45;
  expected.replace(128, 4, "\x96\xA2\x92\xE8");
  expected[254] = 2;
  ASSERT_EQ(record.Pack(Moment()), expected);

  WhereaboutsRecord read;
  read.state = 7;
  read.Unpack(expected);
  EXPECT_EQ(read.name, "山田太郎");
  EXPECT_EQ(read.destination, "外出");
  EXPECT_EQ(read.writerRead, "ab");
  EXPECT_EQ(read.returnNote, "未定");
  EXPECT_EQ(read.arrivalMinute, -1);
  EXPECT_EQ(read.leavingHour, 18);
  EXPECT_EQ(read.entryMonth, 1);
  EXPECT_EQ(read.entryDay, 9);
  EXPECT_EQ(read.entryMinute, 7);
  EXPECT_EQ(read.state, 7);  // the reader leaves the state alone
}

// The destination is cut at byte 40 even inside a character; reading shows no half of it.
TEST(WhereaboutsRecordTest, DestinationKeepsFortyBytesAndShortFilesReadEmpty) {
  WhereaboutsRecord record;
  record.destination = std::string(39, 'x') + "東京都";  // 45 bytes: 東 straddles byte 40
  const std::string bytes = *record.Pack(Moment());
  // The field covers bytes 21 to 60: 39 letters, then the first byte of 東 at byte 60. Byte 61 is
  // still zero, so the cut text does not run on.
  EXPECT_EQ(bytes.substr(21, 41), std::string(39, 'x') + "\x93" + std::string(1, '\0'));

  TempFolder folder;
  const std::string path = folder / "001/bord.qor";
  WriteBytes(path, bytes);
  WhereaboutsRecord cut;
  ASSERT_TRUE(cut.ReadWhereabouts(path));
  EXPECT_EQ(cut.destination, std::string(39, 'x'));
  // Whole characters up to byte 40 read back whole.
  record.destination = std::string(38, 'x') + "東京";
  // Now 38 letters and two characters of two bytes make 42 bytes, so the cut at 40 falls between
  // the characters and 東 stays whole.
  WriteBytes(path, *record.Pack(Moment()));
  ASSERT_TRUE(cut.ReadWhereabouts(path));
  EXPECT_EQ(cut.destination, std::string(38, 'x') + "東");

  // One byte short of a record is enough for the read to fail. The fields stay empty, but the path
  // is kept.
  WriteBytes(path, bytes.substr(0, 255));
  WhereaboutsRecord read;
  EXPECT_FALSE(read.ReadWhereabouts(path));
  EXPECT_EQ(read.path, path);
  EXPECT_EQ(read.destination, "");
  EXPECT_FALSE(read.ReadWhereabouts(folder / "002/bord.qor"));
  read.name = "x";
  // No path is passed here: the write goes to the one the failed read just left in the record.
  EXPECT_TRUE(read.WriteWhereabouts());  // creates the missing folder
  EXPECT_EQ(ReadBytes(folder / "002/bord.qor").size(), 256u);
}

// The main program's own writes at start and exit keep the arrival and leaving times.
class OwnWhereaboutsTest : public ::testing::Test {
 protected:
  OwnWhereaboutsTest() : pc(root.Path()) {
    net = root / "net";
    WriteBytes(net + "/regist.qor", PackedUser(1, "山田太郎", "yamada"));
    app.iniName = "qor.ini";
    app.netDir = net;
    app.SetUserNumber(1);
    app.ReadUserSettings();
    app.LoadOwnUserRecord();
    // The earlier record holds both what the program must keep, the arrival and leaving times, and
    // what it must clear, the return hour and note.
    WhereaboutsRecord earlier;
    earlier.path = net + "/001/bord.qor";
    earlier.destination = "会議";
    earlier.returnHour = 11;
    earlier.returnNote = "未定";
    earlier.arrivalHour = 9;
    earlier.arrivalMinute = 15;
    earlier.leavingHour = 18;
    earlier.leavingMinute = 30;
    EXPECT_TRUE(earlier.WriteWhereabouts());
  }

  void Set(const std::string& key, const std::string& value) {
    qor::WriteProfileString("Environment", key, value, app.userSettingsPath);
  }

  // Reads the file back and checks what is common to the program's own writes. The state is taken
  // from raw byte 254, because Unpack does not fill it in.
  void ExpectRecord(const std::string& destination, int state) {
    const std::string bytes = ReadBytes(net + "/001/bord.qor");
    ASSERT_EQ(bytes.size(), 256u);
    WhereaboutsRecord read;
    read.Unpack(bytes);
    EXPECT_EQ(read.name, "山田太郎");
    EXPECT_EQ(read.writerRead, "山田太郎");
    EXPECT_EQ(read.destination, destination);
    EXPECT_EQ(read.returnHour, 0);
    EXPECT_EQ(read.returnNote, "");
    EXPECT_EQ(bytes[254], state);
    EXPECT_EQ(read.arrivalHour, 9);
    EXPECT_EQ(read.arrivalMinute, 15);
    EXPECT_EQ(read.leavingHour, 18);
    EXPECT_EQ(read.leavingMinute, 30);
  }

  // The order of these members matters: pc takes its folder from root, and app is built after pc
  // and destroyed before it.
  TempFolder root;
  ScopedPc pc;
  std::string net;
  qor::CMainApp app;
};

TEST_F(OwnWhereaboutsTest, StartWritesPresentUnlessSwitchedOff) {
  // An empty StartText falls back to 在席, while a text of the user's own replaces it; the state is
  // the same in both cases.
  Set("StartText", "");
  ASSERT_TRUE(app.WriteStartWhereabouts());
  ExpectRecord("在席", WhereaboutsRecord::kPresent);

  Set("StartText", "出社");
  ASSERT_TRUE(app.WriteStartWhereabouts());
  ExpectRecord("出社", WhereaboutsRecord::kPresent);

  const std::string before = ReadBytes(net + "/001/bord.qor");
  Set("StartBord", "0");
  EXPECT_FALSE(app.WriteStartWhereabouts());
  EXPECT_EQ(ReadBytes(net + "/001/bord.qor"), before);
}

TEST_F(OwnWhereaboutsTest, ExitAsksAndWritesGoneHomeOnYes) {
  const std::string before = ReadBytes(net + "/001/bord.qor");
  // The answers are used up in this order: Cancel and OK go to the two exit questions, and No goes
  // to the whereabouts question further down.
  MessageCapture boxes({MessageAnswer::kCancel, MessageAnswer::kOk, MessageAnswer::kNo});
  EXPECT_FALSE(app.ConfirmExit(true));
  // The default "-" comes back as long as Menu is not written, so a cancelled exit leaves no
  // trace, while a confirmed one stores "0".
  EXPECT_EQ(qor::ReadProfileString("Environment", "Menu", "-", app.userSettingsPath), "-");

  // EndReturn off: no question.
  EXPECT_TRUE(app.ConfirmExit(false));
  EXPECT_EQ(qor::ReadProfileString("Environment", "Menu", "-", app.userSettingsPath), "0");
  ASSERT_EQ(boxes.Shown().size(), 2u);
  EXPECT_EQ(boxes.Shown()[0].text, "終了しますか？");
  EXPECT_EQ(boxes.Shown()[0].buttons, qor::MessageButtons::kOkCancel);
  EXPECT_EQ(boxes.Shown()[0].caption, "ＭＯＲＵＫＡ");

  Set("EndReturn", "1");
  app.AskEndWhereabouts();  // answered No
  EXPECT_EQ(ReadBytes(net + "/001/bord.qor"), before);
  EXPECT_EQ(boxes.Shown().back().text, "行先掲示板を帰宅にしますか？");

  Set("EndText", "直帰");
  // One confirmed exit now asks twice, so OK answers the exit question and Yes the whereabouts
  // question after it.
  boxes.Answer(MessageAnswer::kOk);
  boxes.Answer(MessageAnswer::kYes);
  EXPECT_TRUE(app.ConfirmExit(true));
  EXPECT_EQ(boxes.Shown().back().text, "行先掲示板を直帰にしますか？");
  EXPECT_EQ(boxes.Shown().back().buttons, qor::MessageButtons::kYesNo);
  ExpectRecord("直帰", WhereaboutsRecord::kGoneHome);
}

TEST_F(OwnWhereaboutsTest, SessionEndAsksOnlyTheWhereaboutsAndRemovesTheMarker) {
  Set("EndReturn", "1");
  ASSERT_TRUE(app.CreateLoginMarker());
  ASSERT_TRUE(std::filesystem::exists(net + "/001/login.qor"));
  MessageCapture boxes({MessageAnswer::kYes});
  app.EndSession();
  // The exact list shows that the exit question is not asked at session end, and Menu stays
  // unwritten below, unlike after ConfirmExit.
  EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"行先掲示板を帰宅にしますか？"});
  ExpectRecord("帰宅", WhereaboutsRecord::kGoneHome);
  EXPECT_FALSE(std::filesystem::exists(net + "/001/login.qor"));
  EXPECT_EQ(qor::ReadProfileString("Environment", "Menu", "-", app.userSettingsPath), "-");
}

}  // namespace
