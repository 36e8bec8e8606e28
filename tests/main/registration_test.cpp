/*
 * Runs the registration of a user and of a PC against a temporary network folder and compares the
 * resulting files, settings and message texts. InitialSetup takes the folder and prepares and
 * finishes the run, NameRegistration asks and decides, and RegisterUser gives out the number and
 * appends the record. The shared state is count.qor, with a byte for each user number, regist.qor,
 * with the user records, and the PC's own settings, read back through Machine. MessageCapture
 * supplies the answers and keeps the boxes shown, so its answers must be set before the call that
 * asks.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "framework/user_record.h"
#include "main/initial_setup.h"
#include "main/main_app.h"
#include "main/name_registration.h"
#include "main/register_user.h"
#include "main/user_number_map.h"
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
namespace fs = std::filesystem;

std::string Machine(const std::string& key) {
  return qor::ReadProfileString("Environment", key, "<none>", "qor.ini");
}

class RegistrationTest : public ::testing::Test {
 protected:
  RegistrationTest() : pc(root.Path()) {
    net = root / "net";
    fs::create_directories(net);
    app.iniName = "qor.ini";
    app.netDir = net;
  }

  // The name registration of this PC, its password question answered with passwordOk.
  bool Register(const std::string& name, const std::string& login, bool passwordOk = true) {
    // The callback stands in for the password question: it notes which folder was asked about and
    // returns the canned answer. It captures by reference, which holds because the registration
    // does not outlive this call.
    qor::NameRegistration registration(app, [&](const std::string& folder) {
      askedPasswordOf = folder;
      return passwordOk;
    });
    return registration.Submit(name, login);
  }

  // Members are built in this order and destroyed in reverse: pc takes its path from root, so root
  // has to come first and go last.
  TempFolder root;
  ScopedPc pc;
  std::string net;
  std::string askedPasswordOf;
  qor::CMainApp app;
};

TEST_F(RegistrationTest, FirstRunOnAnEmptyNetworkFolder) {
  MessageCapture boxes({MessageAnswer::kYes});
  qor::InitialSetup setup(app);
  struct Case {
    std::string text;
    bool usable;
  } cases[] = {{"", false}, {"/", false}, {net + "//", false}, {root / "missing", false},
               {net + "/", true}, {net, true}};
  // One trailing slash is accepted, two are not, and the folder has to exist already.
  for (const Case& c : cases) EXPECT_EQ(setup.SetNetDirText(c.text), c.usable) << c.text;

  // Set again with the slash, because the loop ended on the plain form; app.netDir below must come
  // out without it.
  ASSERT_TRUE(setup.SetNetDirText(net + "/"));
  ASSERT_TRUE(setup.PrepareRegistration());
  EXPECT_EQ(app.netDir, net);
  ASSERT_TRUE(Register("山田太郎", "yamada"));
  ASSERT_TRUE(setup.FinishRegistration());

  ASSERT_EQ(boxes.Texts(), std::vector<std::string>{"ﾈｯﾄﾜｰｸﾃﾞｨﾚｸﾄﾘ：" + net +
                                                    "\n名前：山田太郎\nLOGIN名：yamadaで登録してもいいですか？"});
  EXPECT_EQ(boxes.Shown()[0].caption, "ＭＯＲＵＫＡ　名前登録");

  // Byte n of the map stands for user number n, so the first user sets byte 1 and byte 0 stays
  // clear.
  std::string map(1000, '\0');
  map[1] = 1;
  EXPECT_EQ(ReadBytes(net + "/count.qor"), map);
  // The whole 64-byte record is compared, so the unused bytes must be zero: the name at 0, the
  // folder text at 21, the number at 26 and the login name at 28.
  std::string record(64, '\0');
  record.replace(0, 8, kYamadaTaroCp932);
  record.replace(21, 3, "001");
  record[26] = 1;
  record.replace(28, 6, "yamada");
  EXPECT_EQ(ReadBytes(net + "/regist.qor"), record);
  EXPECT_TRUE(fs::is_directory(net + "/001"));
  // No password file is made, which leaves the new user with the empty password.
  EXPECT_TRUE(fs::is_empty(net + "/001"));

  EXPECT_EQ(Machine("NameNumber"), "1");
  EXPECT_EQ(Machine("AutoLogin"), "1");
  EXPECT_EQ(Machine("Version"), "0.41");
  EXPECT_EQ(Machine("NetDir"), net);
  EXPECT_EQ(app.nameNumber, 1);
  EXPECT_EQ(app.folderText, "001");
  EXPECT_EQ(app.userSettingsPath, net + "/001/qor.ini");
}

TEST_F(RegistrationTest, EachOutcomeWithItsText) {
  WriteBytes(net + "/regist.qor", PackedUser(12, "佐藤", "sato") + PackedUser(13, "鈴木", "suzuki"));
  const std::string directory = ReadBytes(net + "/regist.qor");
  MessageCapture boxes;

  // A known name with another login name is refused for the name; below, a new name with a known
  // login name is refused for the login name. Neither gets as far as a question.
  EXPECT_FALSE(Register("佐藤", "other"));
  EXPECT_FALSE(Register("新人", "suzuki"));
  EXPECT_EQ(boxes.Texts(), (std::vector<std::string>{
                               "佐藤 はすでに登録されています\n違う名前で登録してください",
                               "suzuki はすでに登録されています\n違うLOGIN名で登録してください"}));
  boxes.Clear();

  // A new user answered No, then the same user cancelled and with a wrong password.
  boxes.Answer(MessageAnswer::kNo);
  EXPECT_FALSE(Register("新人", "shinjin"));
  boxes.Answer(MessageAnswer::kCancel);
  EXPECT_FALSE(Register("佐藤", "sato"));
  boxes.Answer(MessageAnswer::kOk);
  EXPECT_FALSE(Register("佐藤", "sato", false));
  // User number 12 becomes folder 012, padded to three digits.
  EXPECT_EQ(askedPasswordOf, net + "/012");
  // None of the five refused attempts may leave a trace, neither in this PC's settings nor in the
  // network folder.
  EXPECT_EQ(Machine("NameNumber"), "<none>");
  EXPECT_FALSE(fs::exists(net + "/count.qor"));
  EXPECT_EQ(ReadBytes(net + "/regist.qor"), directory);

  boxes.Clear();
  boxes.Answer(MessageAnswer::kOk);
  // Name and login name belong to the same record, so this PC takes over number 12, and no second
  // record is added.
  ASSERT_TRUE(Register("佐藤", "sato"));
  EXPECT_EQ(boxes.Texts(), std::vector<std::string>{
                               "名前：佐藤\nLOGIN名：sato\nはすでに登録されています\n"
                               "このパソコンを同じ設定で登録しますか？"});
  EXPECT_EQ(boxes.Shown()[0].buttons, qor::MessageButtons::kOkCancel);
  EXPECT_EQ(Machine("NameNumber"), "12");
  EXPECT_EQ(app.folderText, "012");
  EXPECT_EQ(ReadBytes(net + "/regist.qor"), directory);
}

// The login name is a field of every QorConnect line: a blank, tab or control character in
// it, or an empty name, is refused with its own message before anything is read or written.
TEST_F(RegistrationTest, NamesThatWouldBreakACommandLineAreRefused) {
  const struct {
    std::string name, login, text;
  } cases[] = {
      {"", "yamada", "名前を入力してください"},
      {"山田", "", "ＬＯＧＩＮ名を入力してください"},
      {"山田", "yama da", "ＬＯＧＩＮ名に空白や制御文字は使えません"},
      {"山田", "yama\tda", "ＬＯＧＩＮ名に空白や制御文字は使えません"},
      {"山田", "yama\x01", "ＬＯＧＩＮ名に空白や制御文字は使えません"},
      {"山田", "yama\x7f", "ＬＯＧＩＮ名に空白や制御文字は使えません"},
  };
  for (const auto& c : cases) {
    // Yes is ready as the answer, so a name that slipped through would be registered and show up
    // in the file checks after the loop.
    MessageCapture boxes({MessageAnswer::kYes});
    EXPECT_FALSE(Register(c.name, c.login)) << c.login;
    ASSERT_EQ(boxes.Texts(), std::vector<std::string>{c.text}) << c.login;
    EXPECT_EQ(boxes.Shown()[0].caption, "ＭＯＲＵＫＡ　名前登録");
    EXPECT_EQ(boxes.Shown()[0].icon, qor::MessageIcon::kWarning);
  }
  EXPECT_FALSE(fs::exists(net + "/count.qor"));
  EXPECT_FALSE(fs::exists(net + "/regist.qor"));
}

TEST_F(RegistrationTest, NumbersFillTheLowestFreeOne) {
  struct Case {
    const char* what;
    std::string map;          // "-" leaves count.qor missing
    std::string directory;    // regist.qor before
    // The lowest number from 1 that is free in both the map and the directory; 0 is never given
    // out. In the last case the map takes 1 and 2 and the directory holds 3, so 4 is next. A map
    // byte counts as taken only when it is 1, and numbers past the end of a short map count as
    // free.
    int expected;
  } cases[] = {
      {"missing map", "-", "", 1},
      {"gap at 7", std::string("\0\1\1\1\1\1\1\0\1\1", 10) + std::string(990, '\1'), "", 7},
      {"short map", std::string("\0\1\1\1\1", 5), "", 5},
      {"long map", std::string("\0\1", 2) + std::string(998, '\0') + "tail", "", 2},
      {"byte 2 is not taken", std::string("\0\2", 2), "", 1},
      {"directory holds 1 and 2, map missing", "-", PackedUser(1, "a", "a") + PackedUser(2, "b", "b"), 3},
      {"directory holds 3, map short", std::string("\0\1\1", 3), PackedUser(3, "c", "c"), 4},
  };
  for (const Case& c : cases) {
    // Both files go before each case, so that no case sees numbers taken by the one before.
    fs::remove(net + "/count.qor");
    fs::remove(net + "/regist.qor");
    if (c.map != "-") WriteBytes(net + "/count.qor", c.map);
    if (!c.directory.empty()) WriteBytes(net + "/regist.qor", c.directory);
    qor::UserRecord user;
    user.name = "新人";
    user.loginName = "new";
    ASSERT_EQ(qor::RegisterUser(net, user), c.expected) << c.what;
    EXPECT_EQ(user.userNumber, c.expected) << c.what;
    const std::string map = ReadBytes(net + "/count.qor");
    // The map is always written back at full size: a short one is filled up and the tail of a long
    // one is cut off.
    ASSERT_EQ(map.size(), 1000u) << c.what;
    EXPECT_EQ(map[static_cast<size_t>(c.expected)], 1) << c.what;
    const std::string directory = ReadBytes(net + "/regist.qor");
    EXPECT_EQ(directory.substr(0, c.directory.size()), c.directory) << c.what;
    // Old records stay byte for byte, and exactly one new record follows them.
    EXPECT_EQ(directory.substr(c.directory.size()), PackedUser(c.expected, "新人", "new")) << c.what;
  }
}

TEST_F(RegistrationTest, FailedRegistrationIsToldAndWritesNoSettings) {
  MessageCapture boxes;
  // Every number taken.
  WriteBytes(net + "/count.qor", std::string(1, '\0') + std::string(999, '\1'));
  boxes.Answer(MessageAnswer::kYes);
  EXPECT_FALSE(Register("新人", "new"));
  // The first box is the question and the second the failure, hence index 1 below.
  ASSERT_EQ(boxes.Shown().size(), 2u);
  EXPECT_EQ(boxes.Shown()[1].text, "登録できるユーザー番号が残っていません\n名前を登録できませんでした");

  // The user directory cannot be written: the number stays taken, nothing else changes.
  fs::remove(net + "/count.qor");
  // A folder under the file's name makes the write fail.
  fs::create_directories(net + "/regist.qor");
  boxes.Clear();
  boxes.Answer(MessageAnswer::kYes);
  EXPECT_FALSE(Register("新人", "new"));
  EXPECT_EQ(boxes.Shown()[1].text, net + "/regist.qor に書き込めません\n名前を登録できませんでした");
  // The number is marked before the record is written. A failure in between wastes a number, but
  // it cannot lead to two users sharing one.
  EXPECT_EQ(ReadBytes(net + "/count.qor")[1], 1);
  EXPECT_FALSE(fs::exists(net + "/001"));
  EXPECT_EQ(Machine("NameNumber"), "<none>");
  EXPECT_EQ(app.nameNumber, 0);

  // A directory out of step with its records is left as it was, not appended to.
  fs::remove(net + "/count.qor");
  fs::remove(net + "/regist.qor");
  // 64 + 3 bytes: a record appended here would start at offset 67, and every reader stepping by 64
  // would get it shifted.
  const std::string broken = PackedUser(1, "a", "a") + "xyz";
  WriteBytes(net + "/regist.qor", broken);
  qor::UserRecord user;
  user.name = "新人";
  user.loginName = "new";
  qor::RegistrationFailure failure;
  // 0 is the failure result, which works because no user gets that number.
  EXPECT_EQ(qor::RegisterUser(net, user, &failure), 0);
  EXPECT_EQ(qor::RegistrationFailureText(failure),
            net + "/regist.qor に書き込めません\n名前を登録できませんでした");
  EXPECT_EQ(ReadBytes(net + "/regist.qor"), broken);
  // Number 1 is in the directory, so 2 would have been the next one and 002 its folder.
  EXPECT_FALSE(fs::exists(net + "/002"));
}

TEST_F(RegistrationTest, SharedPcAndFoldersThatNoCommandLineCarries) {
  qor::InitialSetup setup(app);
  // The answers are used in order: No for the first ChooseShared, Yes for the second.
  MessageCapture boxes({MessageAnswer::kNo, MessageAnswer::kYes});
  ASSERT_TRUE(setup.SetNetDirText(net + "/"));
  EXPECT_FALSE(setup.ChooseShared());
  EXPECT_EQ(Machine("AutoLogin"), "<none>");
  EXPECT_TRUE(setup.ChooseShared());
  EXPECT_EQ(boxes.Texts()[0], "ネットワークディレクトリ：" + net + "\n共用パソコンで登録してもいいですか？");
  EXPECT_EQ(boxes.Shown()[0].caption, "ＭＯＲＵＫＡ");
  EXPECT_EQ(Machine("AutoLogin"), "0");
  EXPECT_EQ(Machine("Version"), "0.41");
  EXPECT_EQ(Machine("NetDir"), net);
  // A shared PC belongs to no single user: it gets the folder and AutoLogin 0, but no number.
  EXPECT_EQ(Machine("NameNumber"), "<none>");
  EXPECT_EQ(app.autoLogin, 0);

  const std::string blank = root / "net work";
  fs::create_directories(blank);
  boxes.Clear();
  // The folder exists, so the text itself is accepted; the blank is refused only by the two steps
  // that would go on to use the folder.
  ASSERT_TRUE(setup.SetNetDirText(blank));
  EXPECT_FALSE(setup.PrepareRegistration());
  EXPECT_FALSE(setup.ChooseShared());
  ASSERT_EQ(boxes.Shown().size(), 2u);
  EXPECT_EQ(boxes.Texts()[0], "ネットワークディレクトリ：" + blank + "\n空白を含むフォルダは使えません");
  // The refused folder must not replace the one stored by the successful ChooseShared above.
  EXPECT_EQ(Machine("NetDir"), net);

  // A folder relative to the current one: the programs started later would refuse it.
  const fs::path previous = fs::current_path();
  // From here "net/" names an existing folder, so the refusal can only come from the path being
  // relative.
  fs::current_path(root.Path());
  boxes.Clear();
  ASSERT_TRUE(setup.SetNetDirText("net/"));
  EXPECT_FALSE(setup.PrepareRegistration());
  EXPECT_FALSE(setup.ChooseShared());
  fs::current_path(previous);
  // Two equal messages, one for each refused call, showing the folder without its trailing slash.
  EXPECT_EQ(boxes.Texts(), std::vector<std::string>(2, "ネットワークディレクトリ：net\n絶対パスで指定してください"));
  EXPECT_EQ(Machine("NetDir"), net);
}

}  // namespace
