// The mail a viewer shows, read from each side's files, and the received side's answers.
#include "messaging/mail/common/mail_reading.h"

#include <sys/stat.h>

#include <filesystem>

#include <gtest/gtest.h>

#include "messaging/cp932_texts.h"
#include "messaging/support/mail_bytes.h"
#include "support/message_capture.h"

namespace qor {
namespace {

using test::ListFolder;
using test::MessageCapture;
using test::Shifted;
using test::WriteBytes;

// Drives MailReading through lookup, display, reply lines and quick answers against real files in
// a temporary network folder. SetUp registers users 1 and 2 and fills args_ for Yamada, with 7 as
// the received and 5 as the sent number. A test writes its files and adjusts args_ first, then
// calls Loaded, which passes args_ to a new reading and loads it. Messages a quick answer would
// post to the main window end up in posted_ instead.
class MailReadingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* folder : {"/001", "/002"}) mkdir((net_.Path() + folder).c_str(), 0755);
    test::WriteUserDirectory(net_.Path(), {test::TestUser(1, "Yamada"), test::TestUser(2, "Suzuki")});
    args_.mainWindow = 11;
    args_.userFolder = Own("");
    args_.iniName = "qor.ini";
    args_.receivedNumber = 7;
    args_.sentNumber = 5;
    args_.loginName = "yamada";
  }

  // Own("") gives the folder with a trailing slash, which the expected reply line has to strip
  // again.
  std::string Own(const std::string& name) const { return net_ / ("001/" + name); }

  MailReading Loaded(MailSide side) {
    MailReading reading(side, args_, test::TestUser(1, "Yamada"));
    reading.Load();
    return reading;
  }

  // Keeps the window and message and drops the two parameters. The lambda captures this, so it
  // must not outlive the fixture.
  WindowPoster Poster() {
    return [this](WindowHandle window, uint32_t message, int64_t, int64_t) {
      posted_.push_back({window, message});
    };
  }

  test::TempFolder net_;
  ConnectArgs args_;
  std::vector<std::pair<WindowHandle, uint32_t>> posted_;
};

TEST_F(MailReadingTest, EachSideReadsItsOwnRecordBodyAndAttachments) {
  test::WriteSampleMails(Own(""), 2, true);
  // The sent copy names other stored copies: each side lists its own list.
  WriteBytes(Own("sfl0005.lst"), test::AttachmentBytes("C:\\sent.doc", "", "att0003.doc"));
  // An entry with a title shows it first and its path after the toggle: "Alpha" becomes
  // C:\docs\plan.txt. One without a title, such as C:\sent.doc, shows its path both times.
  const struct {
    MailSide side;
    const char* peer;
    const char* body;
    std::vector<std::string> titles, paths;
  } cases[] = {
      {MailSide::kReceived, "Suzuki様から", "rcv0007.txt",
       {"C:\\docs\\zeta.txt", "Alpha"}, {"C:\\docs\\zeta.txt", "C:\\docs\\plan.txt"}},
      {MailSide::kSent, "Suzuki様へ", "snd0005.txt", {"C:\\sent.doc"}, {"C:\\sent.doc"}},
  };
  for (const auto& c : cases) {
    MailReading reading = Loaded(c.side);
    ASSERT_TRUE(reading.Found());
    EXPECT_EQ(reading.DateText(), "2024/06/15 09:30");
    EXPECT_EQ(reading.PeerText(), c.peer);
    EXPECT_EQ(reading.Record().GetTitle(), "Plan");
    EXPECT_EQ(reading.BodyPath(), Own(c.body));
    EXPECT_EQ(reading.AttachmentLines().Lines(), c.titles) << c.peer;
    reading.ToggleAttachmentDisplay();
    EXPECT_EQ(reading.AttachmentLines().Lines(), c.paths) << c.peer;
    EXPECT_EQ(reading.Attachments().StoredCopyPath(0),
              Own(c.side == MailSide::kReceived ? "att0001.txt" : "att0003.doc"));
  }
}

// A mail that is gone is not found on either side, whatever lies under number 0; a list of
// the wrong length tells its message.
TEST_F(MailReadingTest, AGoneMailIsNotFoundAndNothingIsLookedUpUnderZero) {
  test::WriteSampleMails(Own(""), 2, true);
  // These lists hold a real entry, so a lookup that fell back to number 0 would show one
  // attachment instead of none.
  for (const char* zero : {"fil0000.lst", "sfl0000.lst"}) {
    WriteBytes(Own(zero), test::AttachmentBytes("C:\\zero", "", "att0001.txt"));
  }
  // The sample mails are 7 and 5, so 8 and 6 name no record. They must be set before Loaded reads
  // args_.
  args_.receivedNumber = 8;
  args_.sentNumber = 6;
  for (MailSide side : {MailSide::kReceived, MailSide::kSent}) {
    MailReading reading = Loaded(side);
    EXPECT_EQ(reading.Lookup(), RecordLookup::kMissing);
    EXPECT_EQ(reading.BodyPath(), "");
    EXPECT_EQ(reading.Attachments().GetSize(), 0);
    EXPECT_FALSE(reading.SendQuickAnswer(QuickAnswer::kOk, "x", Poster()));
  }
  WriteBytes(Own("rcvlst.qor"), std::string(300, '\0'));
  // Has to exist before the load below, which shows its message while reading the list.
  MessageCapture boxes;
  args_.receivedNumber = 7;
  EXPECT_EQ(Loaded(MailSide::kReceived).Lookup(), RecordLookup::kBadFormat);
  EXPECT_EQ(boxes.Shown().size(), 1u);
  EXPECT_TRUE(posted_.empty());
}

// In the expected line, 11 is the main window, 22 the handle passed in, and 7 the received number.
// The last word is login1, not the "yamada" of args_.loginName.
TEST_F(MailReadingTest, ReplyLinesStartTheComposerWithTheModeAndTheReceivedNumber) {
  test::WriteSampleMails(Own(""), 2, false);
  const MailReading reading = Loaded(MailSide::kReceived);
  for (int mode : {1, 2, 3}) {
    EXPECT_EQ(reading.ReplyCommandLine(22, mode),
              "QorMail QorConnect 11 22 " + Own("").substr(0, Own("").size() - 1) + " qor.ini " +
                  std::to_string(mode) + " 7 login1");
  }
}

// MailSend asks first; a cancelled answer writes nothing, a sent one says so, a failed one
// says what failed instead.
TEST_F(MailReadingTest, QuickAnswersAskWhenMailSendIsSetAndTellTheOutcome) {
  test::WriteSampleMails(Own(""), 3, false);
  WriteBytes(Own("qor.ini"), "[Environment]\r\nMailSend=1\r\n");
  MailReading reading = Loaded(MailSide::kReceived);
  // The setting is read from qor.ini by this call, so the file must be written first.
  reading.ReadMailSendSetting();
  // Answers are used up in order: Cancel for the NG question, OK for the OK question, OK for the
  // notice that it was sent.
  MessageCapture boxes({MessageAnswer::kCancel, MessageAnswer::kOk, MessageAnswer::kOk});
  EXPECT_FALSE(reading.SendQuickAnswer(QuickAnswer::kNg, test::kSampleBody, Poster()));
  // Cancelling comes before any write, so not even a counter file appears in 002.
  EXPECT_TRUE(ListFolder(net_ / "002").empty());
  EXPECT_TRUE(reading.SendQuickAnswer(QuickAnswer::kOk, test::kSampleBody, Poster()));
  EXPECT_EQ(boxes.Texts(), (std::vector<std::string>{"ＮＧメールを送信しますか？",
                                                     "ＯＫメールを送信しますか？",
                                                     "ＯＫメールを送信しました"}));
  for (const MessageRequest& box : boxes.Shown()) EXPECT_EQ(box.caption, "ＭＯＲＵＫＡ　メール受信");
  // The cancelled answer used no number, so this mail is 0001. Its body is the original with ">"
  // before each line, then the answer phrase.
  EXPECT_EQ(test::ReadBytes(net_ / "002/rcv0001.txt"),
            Shifted(">line one\r\n>line two\r\n>\r\n" + test::cp932::kOkDesu));
  // One entry for two calls: the cancelled answer posted nothing.
  EXPECT_EQ(posted_, (std::vector<std::pair<WindowHandle, uint32_t>>{{11, WM_RELOAD_SENT}}));

  // Forgets the three earlier boxes, so the count below covers the failed answer alone.
  boxes.Clear();
  WriteBytes(Own("qor.ini"), "[Environment]\r\nMailSend=0\r\n");
  // Replaces the 1 read earlier; otherwise a question would come before the failure message.
  reading.ReadMailSendSetting();
  // Suzuki's folder is no folder: nothing reaches her, and the viewer says so.
  std::filesystem::remove_all(net_ / "002");
  // A plain file under the folder's name makes creating anything beneath it fail, even for root.
  WriteBytes(net_ / "002", "not a folder");
  EXPECT_FALSE(reading.SendQuickAnswer(QuickAnswer::kOk, "x", Poster()));
  // A single box means that neither a question nor the sent notice was shown beside the warning.
  ASSERT_EQ(boxes.Shown().size(), 1u);
  EXPECT_NE(boxes.Texts()[0].find("Suzuki"), std::string::npos) << boxes.Texts()[0];
  EXPECT_EQ(boxes.Shown()[0].icon, MessageIcon::kWarning);
}

}  // namespace
}  // namespace qor
