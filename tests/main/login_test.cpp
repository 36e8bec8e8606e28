/*
 * Runs login attempts without a dialog, against a user directory written into a temporary network
 * folder. The fixture writes three users and points an application object at them. The first two
 * tests submit names and passwords, then read the outcome from that object and from the captured
 * message boxes. The last test checks the list of connected users, whose rows come from the
 * login.qor marker files and their modification times.
 */
#include "main/login_check.h"

#include <gtest/gtest.h>
#include <utime.h>

#include <ctime>

#include "main/connection_list.h"
#include "main/main_app.h"
#include "main/support/scoped_pc.h"
#include "support/message_capture.h"
#include "support/file_bytes.h"
#include "support/temp_folder.h"
#include "support/user_records.h"

namespace {

using namespace qor::test;

class LoginTest : public ::testing::Test {
 protected:
  LoginTest() : pc(root.Path()) {
    net = root / "net";
    // Users 3 and 5 share the login name "sato", so the lookup has two candidates. Swapping them
    // would turn the expected number 3 into 5.
    WriteBytes(net + "/regist.qor", PackedUser(3, "佐藤", "sato") + PackedUser(4, "鈴木", "suzuki") +
                                        PackedUser(5, "別の佐藤", "sato"));
    app.iniName = "qor.ini";
    app.netDir = net;
    app.autoLogin = 0;
  }

  // Members are built in declaration order and pc is built from root's path, so root has to stay
  // first.
  TempFolder root;
  ScopedPc pc;
  std::string net;
  qor::CMainApp app;
};

TEST_F(LoginTest, SharedPcLogin) {
  qor::PasswordHolder writer;
  ASSERT_TRUE(writer.WritePasswordFile(net + "/004/qor.qor", "pw"));
  MessageCapture boxes;
  qor::LoginCheck login(app);

  EXPECT_FALSE(login.Submit("nobody", ""));
  // Differs from the stored "sato" only in case, so it counts as an unknown name, not as a wrong
  // password.
  EXPECT_FALSE(login.Submit("SATO", ""));
  EXPECT_EQ(app.nameNumber, 0);
  EXPECT_FALSE(login.Submit("suzuki", "PW"));
  EXPECT_EQ(app.nameNumber, 4);  // stays set until the next OK
  EXPECT_EQ(app.folderText, "004");
  EXPECT_EQ(boxes.Texts(), (std::vector<std::string>{"ＬＯＧＩＮ名が違います", "ＬＯＧＩＮ名が違います",
                                                     "パスワードが違います"}));
  for (const qor::MessageRequest& shown : boxes.Shown()) {
    EXPECT_EQ(shown.caption, "ＭＯＲＵＫＡ");
    EXPECT_EQ(shown.icon, qor::MessageIcon::kWarning);
  }

  // The empty password of a user without qor.qor; the earlier user of a login name wins.
  boxes.Clear();
  EXPECT_TRUE(login.Submit("sato", ""));
  EXPECT_EQ(app.nameNumber, 3);
  EXPECT_EQ(app.folderText, "003");
  EXPECT_TRUE(boxes.Shown().empty());

  // A fresh holder per attempt: suzuki's digest does not follow into sato's login.
  EXPECT_TRUE(login.Submit("suzuki", "pw"));
  EXPECT_TRUE(app.passwordHolder.MatchesPassword("pw"));
  EXPECT_TRUE(login.Submit("sato", ""));
  EXPECT_FALSE(app.passwordHolder.MatchesPassword("pw"));
}

// The login name compares in the CP932 form that registration stored and compared: a name
// registered with 〜 (stored as ～) logs in when typed either way.
TEST_F(LoginTest, LoginNamesCompareAsStored) {
  WriteBytes(net + "/regist.qor", PackedUser(6, "波", "nami～"));  // stored as 81 60
  qor::UserList users;
  users.LoadUserList(net + "/regist.qor", false);
  // The result is a position in the list, not a user number: user 6 is the first record, hence 0.
  // A name that is not found gives -1.
  EXPECT_EQ(qor::FindUserByLoginName(users, "nami〜"), 0);
  EXPECT_EQ(qor::FindUserByLoginName(users, "nami～"), 0);
  EXPECT_EQ(qor::FindUserByLoginName(users, "NAMI〜"), -1);
  EXPECT_EQ(qor::FindUserByLoginName(users, "nami\xF0\x9F\x98\x80"), -1);  // no CP932 form
  MessageCapture boxes;
  EXPECT_TRUE(qor::LoginCheck(app).Submit("nami〜", ""));
  EXPECT_EQ(app.nameNumber, 6);
}

TEST_F(LoginTest, ConnectionListRowsFromTheMarkers) {
  // Writes an empty marker and sets its file time to the given local time. With tm_isdst at -1,
  // mktime itself finds out whether summer time applies.
  auto mark = [&](const std::string& folder, int month, int day, int hour, int minute) {
    const std::string marker = net + "/" + folder + "/login.qor";
    WriteBytes(marker, "");
    std::tm t{};
    t.tm_year = 2024 - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_isdst = -1;
    const std::time_t when = std::mktime(&t);
    utimbuf times{when, when};
    // ASSERT returns from the lambda only, and compiles here because the lambda returns void.
    ASSERT_EQ(utime(marker.c_str(), &times), 0);
  };
  EXPECT_TRUE(qor::ConnectionList::Rows(net).empty());
  mark("005", 12, 31, 23, 59);
  mark("003", 2, 3, 9, 5);
  // The marker of 005 was made first, yet 003 leads, so the rows do not follow the order of
  // creation.
  EXPECT_EQ(qor::ConnectionList::Rows(net),
            (std::vector<std::string>{"佐藤\t02/03 09:05", "別の佐藤\t12/31 23:59"}));

  // A marker created at login carries the moment of the login.
  auto nowRow = [] {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char row[32];
    std::strftime(row, sizeof row, "鈴木\t%m/%d %H:%M", &local);
    return std::string(row);
  };
  const std::string before = nowRow();
  app.SetUserNumber(4);
  ASSERT_TRUE(app.CreateLoginMarker());
  const std::vector<std::string> rows = qor::ConnectionList::Rows(net);
  const std::string after = nowRow();
  ASSERT_EQ(rows.size(), 3u);
  // The minute may turn between the two samples: with 09:05 before and 09:06 after, either row is
  // right. User 4 sits between 3 and 5, hence index 1.
  EXPECT_TRUE(rows[1] == before || rows[1] == after) << rows[1];
  app.DeleteLoginMarker();
  EXPECT_EQ(qor::ConnectionList::Rows(net).size(), 2u);
  EXPECT_TRUE(qor::ConnectionList::Rows(root / "elsewhere").empty());
}

}  // namespace
