#include "messaging/telmemo/common/tel_memo_reading.h"

#include <gtest/gtest.h>

#include "messaging/support/memo_bytes.h"
#include "messaging/support/mail_test_support.h"
#include "platform/message_box.h"

namespace qor {
namespace {

using test::MemoBytes;
using test::WriteBytes;

class TelMemoReadingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetMessagePresenter([this](const MessageRequest& request) {
      messages_.push_back(request.text);
      return MessageAnswer::kOk;
    });
    args_.userFolder = folder_.Path() + "/";
  }
  void TearDown() override { SetMessagePresenter(nullptr); }

  TelMemoReading Read(TelMemoSide side, int number) {
    args_.receivedNumber = args_.sentNumber = number;
    TelMemoReading reading(side, args_);
    loaded_ = reading.Load();
    return reading;
  }

  test::TempFolder folder_;
  ConnectArgs args_;
  int loaded_ = 0;
  std::vector<std::string> messages_;
};

// Each side searches its own list by its own number and names its own body; the first of
// two records with the number is taken, found at its byte offset.
TEST_F(TelMemoReadingTest, EachSideFindsTheFirstRecordByItsNumber) {
  std::string list;
  for (int i = 0; i < 40; ++i) list += MemoBytes(100 + i, 50 + i, 1, "other");
  list += MemoBytes(7, 12, 3, "sato") + MemoBytes(8, 12, 1, "second");
  WriteBytes(folder_ / "rcvlst.qor", list);
  WriteBytes(folder_ / "sndlst.qor", MemoBytes(12, 3, 2, "sent", "yamada"));

  const TelMemoReading received = Read(TelMemoSide::kReceived, 12);
  EXPECT_EQ(loaded_, 1);
  EXPECT_EQ(received.Record().recordOffset, 40 * 256);
  EXPECT_EQ(received.Record().GetTitle(), "sato");
  EXPECT_EQ(received.Record().telNumber, "03-1234-5678");
  EXPECT_EQ(received.Request(), TelRequest::kHasMessage);
  EXPECT_EQ(received.PeerText(), "uketsuke");
  EXPECT_EQ(received.WrittenTimeText(), "2024/06/15 09:30");
  EXPECT_EQ(received.BodyPath(), folder_ / "rcv0012.txt");

  const TelMemoReading sent = Read(TelMemoSide::kSent, 12);
  EXPECT_EQ(loaded_, 1);
  EXPECT_EQ(sent.Record().GetTitle(), "sent");
  EXPECT_EQ(sent.Request(), TelRequest::kWillCallAgain);
  EXPECT_EQ(sent.PeerText(), "yamada様へ");
  EXPECT_EQ(sent.BodyPath(), folder_ / "snd0012.txt");
  EXPECT_TRUE(messages_.empty());
}

// A memo that is gone, a missing list and a list of the wrong length all leave the reading
// empty, with no body (not the body numbered 0), which the viewer tells as gone instead of
// showing it; only the wrong length is told here. A request beyond 3 marks nothing.
TEST_F(TelMemoReadingTest, MissingMemoOrBadListGivesTheEmptyFormAndStrayRequestsMarkNothing) {
  TelMemoReading missing = Read(TelMemoSide::kReceived, 0);
  EXPECT_EQ(loaded_, 0);
  WriteBytes(folder_ / "rcvlst.qor", MemoBytes(1, 5, 9, "odd"));
  WriteBytes(folder_ / "rcv0000.txt", "stray");
  missing = Read(TelMemoSide::kReceived, 0);
  EXPECT_EQ(loaded_, 0);
  EXPECT_EQ(missing.WrittenTimeText(), "0000/00/00 00:00");
  EXPECT_EQ(missing.Record().GetTitle(), "");
  EXPECT_EQ(missing.PeerText(), "");
  EXPECT_EQ(missing.BodyPath(), "");
  EXPECT_EQ(missing.Request(), TelRequest::kNone);
  EXPECT_EQ(Read(TelMemoSide::kReceived, 5).Request(), TelRequest::kNone);
  EXPECT_TRUE(messages_.empty());

  WriteBytes(folder_ / "rcvlst.qor", std::string(300, '\0'));
  const TelMemoReading bad = Read(TelMemoSide::kReceived, 0);
  EXPECT_EQ(loaded_, -1);
  EXPECT_EQ(bad.BodyPath(), "");
  EXPECT_EQ(messages_, std::vector<std::string>{(folder_ / "rcvlst.qor") + "ファイルの形式が違います"});
}

}  // namespace
}  // namespace qor
