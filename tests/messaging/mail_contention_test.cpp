// Several PCs deliver to one recipient at the same time: the exclusive opens alone must
// keep numbers unique, records whole and bodies matching.
#include <map>
#include <memory>
#include <set>
#include <cstdio>

#include <sys/stat.h>

#include <gtest/gtest.h>

#include "messaging/common/item_store.h"
#include "messaging/support/mail_test_support.h"
#include "platform/paths.h"

namespace qor {
namespace {

// 8 × 200 = 1600 mails stay well below 9999, so the recipient's counter does not wrap and a
// repeated number B is a real collision.
constexpr int kSenders = 8;
constexpr int kMailsEach = 200;
constexpr int kRecipient = 9;

std::string Shifted(const std::string& text) { return test::Shifted(text); }

TEST(MailContentionTest, EightSendersDeliveringToOneRecipientAtOnceLoseNothing) {
  test::TempFolder net;
  // The folders exist before the first child starts, so creating them is not part of what is
  // raced.
  for (int user = 1; user <= kRecipient; ++user) mkdir((net / UserFolderText(user)).c_str(), 0755);
  std::vector<std::unique_ptr<test::ChildProcess>> senders;
  for (int sender = 1; sender <= kSenders; ++sender) {
    // Separate processes stand in for the PCs, so nothing held in memory can keep the deliveries
    // apart. They are started in this loop and read in the next, which lets them overlap.
    senders.push_back(std::make_unique<test::ChildProcess>(std::vector<std::string>{
        test::TestProgram("deliver_mails"), net.Path(), std::to_string(sender),
        std::to_string(kRecipient), std::to_string(kMailsEach)}));
    ASSERT_TRUE(senders.back()->Started());
  }
  // What each sender says it delivered: (sender, A) -> B.
  std::map<std::pair<int, int>, int> reported;
  for (int sender = 1; sender <= kSenders; ++sender) {
    for (const auto& [a, b] : test::ReadDeliveredMails(*senders[sender - 1])) {
      EXPECT_TRUE(reported.emplace(std::make_pair(sender, a), b).second) << "A reused";
    }
    EXPECT_EQ(senders[sender - 1]->Wait(), 0);
  }
  // A line other than "ok" failed the test already; a sender that stopped short fails here.
  EXPECT_EQ(reported.size(), static_cast<size_t>(kSenders * kMailsEach));

  const std::string folder = net / "009";
  const std::string list = test::ReadBytes(folder + "/rcvlst.qor");
  // Stops here on a wrong size, as the loop below cuts out whole records by position.
  ASSERT_EQ(list.size(), static_cast<size_t>(kSenders * kMailsEach) * 256);
  std::set<int> numbersB;
  for (int i = 0; i < kSenders * kMailsEach; ++i) {
    ListRecord record(std::string_view(list).substr(static_cast<size_t>(i) * 256, 256), i * 256);
    ASSERT_EQ(record.kind, 2);
    EXPECT_TRUE(numbersB.insert(record.numberB).second) << "number B " << record.numberB;
    // A pair nobody reported is created by the lookup with the value 0, which matches no number
    // handed out, so it fails here.
    EXPECT_EQ((reported[{record.peerNumber, record.numberA}]), record.numberB)
        << "a record no sender reported";
    const std::string body = test::ReadBytes(folder + "/" + ItemFileName(ItemFile::kReceivedBody,
                                                                         record.numberB));
    // The body repeats the title, so a body stored under another mail's number is noticed.
    EXPECT_EQ(body, Shifted(record.title + "\r\nbody of the mail\r\n")) << record.title;
  }
  // Ending at exactly 1600 shows that no number was taken without a mail to go with it.
  EXPECT_EQ(test::ReadBytes(folder + "/rcvnum.qor"),
            test::CounterBytes(static_cast<int16_t>(kSenders * kMailsEach)));
  for (int sender = 1; sender <= kSenders; ++sender) {
    char name[8];
    std::snprintf(name, sizeof name, "/%03d", sender);
    EXPECT_EQ(test::ReadBytes(net.Path() + name + "/sndlst.qor").size(),
              static_cast<size_t>(kMailsEach) * 256);
  }
}

}  // namespace
}  // namespace qor
