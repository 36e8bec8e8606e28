// Deliveries into a network folder that many users share: what one user plants there, what
// another account created, what long use leaves behind, and a sender killed half-way.
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <thread>

#include <grp.h>

#include <gtest/gtest.h>

#include "framework/attachment_list.h"
#include "messaging/common/attachment_store.h"
#include "messaging/common/item_store.h"
#include "messaging/common/mail_delivery.h"
#include "messaging/support/mail_test_support.h"
#include "platform/network_folder.h"
#include "platform/paths.h"

namespace qor {
namespace {

using test::ListFolder;
using test::ReadBytes;
using test::Shifted;
using test::TempFolder;
using test::WriteBytes;

unsigned ModeOf(const std::string& path) {
  struct stat st;
  return lstat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

class MailShareTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetNetworkFolder(net_.Path());
    for (int user : {1, 2, 3}) mkdir(Folder(user).c_str(), 0755);
    sender_.user = test::TestUser(1, "Yamada");
    sender_.folder = Folder(1);
  }
  void TearDown() override { SetNetworkFolder(""); }

  std::string Folder(int number) const { return UserFolderPath(net_.Path(), number); }
  std::string File(int number, const std::string& name) const {
    return JoinPath(Folder(number), name);
  }

  MailDraft Draft(const std::string& body) const {
    MailDraft draft;
    draft.recipients = {test::TestUser(2, "Suzuki")};
    draft.subject = "s";
    draft.body = body;
    return draft;
  }

  TempFolder net_, local_;
  MailSender sender_;
};

// A colleague plants links to the recipient's own file under the names a send writes: the
// file stays as it was; a numbered name is skipped, any other refusal is told.
TEST_F(MailShareTest, PlantedLinksReachNoLocalFile) {
  const std::string secret = local_.Write("bashrc", "my settings\n");
  chmod(secret.c_str(), 0600);
  WriteBytes(local_ / "plan.dat", "plan");
  AttachmentRecord attachment;
  attachment.sourcePath = local_ / "plan.dat";
  const struct {
    const char* name;
    const char* told;  // the path told as unwritten, "" when the mail arrived
  } cases[] = {
      {"rcvnum.qor", "rcvnum.qor"}, {"rcvlst.qor", "rcvlst.qor"}, {"mail.qor", "mail.qor"},
      {"rcv0001.txt", ""},          {"fil0001.lst", ""},          {"att0001.dat", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove_all(Folder(2));
    mkdir(Folder(2).c_str(), 0755);
    ASSERT_EQ(symlink(secret.c_str(), File(2, c.name).c_str()), 0);
    MailDraft draft = Draft("body");
    draft.attachments = {attachment};

    const DeliveryReport report = DeliverMail(draft, sender_, nullptr);

    ASSERT_EQ(report.Recipients().size(), 1u);
    const RecipientReport& got = report.Recipients()[0];
    if (*c.told) {
      EXPECT_EQ(got.unwritten, std::vector<std::string>{File(2, c.told)});
    } else {
      EXPECT_TRUE(got.Complete()) << report.FailureText();
    }
    EXPECT_EQ(ReadBytes(secret), "my settings\n");
    EXPECT_EQ(ModeOf(secret), 0600u);
    for (const std::string& name : ListFolder(Folder(2))) {
      if (name == c.name) continue;
      EXPECT_NE(ReadBytes(File(2, name)), "my settings\n") << name;
    }
  }
}

// A forward sends the kept copies again: a copy that is a link to a private file is not
// read, so nothing of that file lands in the share; the mail goes without it.
TEST_F(MailShareTest, AForwardCopiesNoLinkedFileIntoTheShare) {
  const std::string secret = local_.Write("id_key", "private key");
  ASSERT_EQ(symlink(secret.c_str(), File(1, "att0001.dat").c_str()), 0);
  AttachmentRecord entry;
  entry.sourcePath = "C:\\report.dat";
  entry.storedPath = File(1, "att0001.dat");
  WriteBytes(File(1, "fil0001.lst"), *entry.Pack());
  AttachmentList kept;
  ASSERT_EQ(kept.LoadAttachmentList(File(1, "fil0001.lst")), 1);
  MailDraft draft = Draft("fwd");
  draft.attachments = KeptAttachments(kept, KeptSource::kStoredCopy);

  const DeliveryReport report = DeliverMail(draft, sender_, nullptr);

  EXPECT_TRUE(report.Recipients()[0].delivered);
  EXPECT_EQ(report.UnsentAttachments(), std::vector<std::string>{File(1, "att0001.dat")});
  for (int user : {1, 2}) {
    for (const std::string& name : ListFolder(Folder(user))) {
      if (File(user, name) == entry.storedPath) continue;  // the planted link itself
      EXPECT_EQ(ReadBytes(File(user, name)).find("private key"), std::string::npos) << name;
    }
  }
}

// Runs a delivery as another account of the share's group (root only), with umask 022.
int DeliverAs(uid_t uid, gid_t group, const MailDraft& draft, const MailSender& sender) {
  const pid_t child = fork();
  if (child == 0) {
    umask(022);
    if (setgroups(1, &group) != 0 || setgid(group) != 0 || setuid(uid) != 0) _exit(3);
    _exit(DeliverMail(draft, sender, nullptr).Complete() ? 0 : 1);
  }
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The first sender to a colleague creates the colleague's counter and lists under umask
// 022; they stay readable and writable for the group, so a third user's mail arrives too.
TEST_F(MailShareTest, FilesOfOneAccountStayWritableForTheNext) {
  MailDraft draft = Draft("first");
  WriteBytes(local_ / "a.txt", "a");
  AttachmentRecord attachment;
  attachment.sourcePath = local_ / "a.txt";
  draft.attachments = {attachment};
  if (geteuid() != 0) {
    const mode_t previous = umask(022);
    ASSERT_TRUE(DeliverMail(draft, sender_, nullptr).Complete());
    umask(previous);
  } else {
    // The administrator gives the share one group of all users, as the README asks.
    constexpr gid_t kShareGroup = 54321;
    chmod(local_.Path().c_str(), 0755);
    chmod(net_.Path().c_str(), 0755);
    for (int user : {1, 2, 3}) {
      ASSERT_EQ(chown(Folder(user).c_str(), 0, kShareGroup), 0);
      chmod(Folder(user).c_str(), kSharedFolderMode);
    }
    ASSERT_EQ(DeliverAs(54001, kShareGroup, draft, sender_), 0) << "second account";
    MailSender third;
    third.user = test::TestUser(3, "Sato");
    third.folder = Folder(3);
    ASSERT_EQ(DeliverAs(54002, kShareGroup, Draft("third"), third), 0) << "third account";
    EXPECT_EQ(ReadBytes(File(2, "rcv0002.txt")), Shifted("third"));
  }
  for (int user : {1, 2}) {
    for (const std::string& name : ListFolder(Folder(user))) {
      EXPECT_EQ(ModeOf(File(user, name)), kSharedFileMode) << name;
    }
  }
}

// Ten thousand mails to one user who keeps some of them (those with a body; the others
// have no files and are deleted from both lists now and then): a kept mail's number is
// never handed out again, so no old mail ever shows a newer body.
TEST_F(MailShareTest, TenThousandDeliveriesLeaveEveryKeptMailItsBody) {
  constexpr int kMails = 10080;
  std::map<int, std::string> kept;  // number B -> body
  // Keeps the records of a list whose body is there, as deleting the others would.
  auto dropMailsWithoutBody = [](const std::string& folder, ItemSide side) {
    const ItemSideFiles& files = FilesOfSide(side);
    const std::string list = ReadBytes(ItemFilePath(folder, files.list));
    std::string keptRecords;
    for (size_t at = 0; at < list.size(); at += ListRecord::kSize) {
      const ListRecord record(std::string_view(list).substr(at, ListRecord::kSize),
                              static_cast<int64_t>(at));
      const int number = side == ItemSide::kSent ? record.numberA : record.numberB;
      if (FileExists(ItemFilePath(folder, files.body, number))) {
        keptRecords += list.substr(at, ListRecord::kSize);
      }
    }
    WriteBytes(ItemFilePath(folder, files.list), keptRecords);
  };
  for (int i = 0; i < kMails; ++i) {
    if (i % 500 == 499) {
      dropMailsWithoutBody(Folder(1), ItemSide::kSent);
      dropMailsWithoutBody(Folder(2), ItemSide::kReceived);
    }
    const std::string body = i % 128 == 0 ? "mail " + std::to_string(i) : std::string();
    const DeliveryReport report = DeliverMail(Draft(body), sender_, nullptr);
    ASSERT_TRUE(report.Complete()) << i << report.FailureText();
    const RecipientReport& got = report.Recipients()[0];
    ASSERT_EQ(kept.count(got.numberB), 0u) << "number " << got.numberB << " reused at " << i;
    if (!body.empty()) kept[got.numberB] = body;
  }
  for (const auto& [number, body] : kept) {
    EXPECT_EQ(ReadBytes(ItemFilePath(Folder(2), ItemFile::kReceivedBody, number)), Shifted(body))
        << number;
  }
}

// A sender killed at any moment never leaves a listed mail without its body: the body
// is on disk before the record that names it.
TEST_F(MailShareTest, AKillDuringDeliveryLeavesNoListedMailWithoutItsBody) {
  for (int round = 0; round < 12; ++round) {
    auto sender = std::make_unique<test::ChildProcess>(std::vector<std::string>{
        test::TestProgram("deliver_mails"), net_.Path(), "1", "2", "100000"});
    ASSERT_TRUE(sender->Started());
    ASSERT_TRUE(sender->ReadLine());  // delivering
    std::this_thread::sleep_for(std::chrono::milliseconds(3 + 7 * round % 23));
    sender.reset();  // SIGKILL
  }
  const std::string list = ReadBytes(File(2, "rcvlst.qor"));
  ASSERT_EQ(list.size() % ListRecord::kSize, 0u);
  ASSERT_GT(list.size(), 0u);
  for (size_t at = 0; at < list.size(); at += ListRecord::kSize) {
    const ListRecord record(std::string_view(list).substr(at, ListRecord::kSize),
                            static_cast<int64_t>(at));
    EXPECT_EQ(ReadBytes(ItemFilePath(Folder(2), ItemFile::kReceivedBody, record.numberB)),
              Shifted(record.title + "\r\nbody of the mail\r\n"))
        << record.numberB;
  }
}

}  // namespace
}  // namespace qor
