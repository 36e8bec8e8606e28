/*
 * Checks what DeliverMail writes for a draft: the recipient's counters, list, body, attachments
 * and marker, then the sender's copies and a notice to the main window. Recipients are handled in
 * order, so a number used up for one affects the next, and the failure of one leaves the others
 * their mail. The returned report tells a refusal of the whole send from a failure at one
 * recipient, and its text is compared literally. Failures are provoked by putting a folder, link
 * or plain file where delivery expects something else. Several tests preset counters and lists to
 * steer which numbers are handed out.
 */
#include "messaging/common/mail_delivery.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include <gtest/gtest.h>

#include "messaging/support/mail_test_support.h"
#include "platform/network_folder.h"

namespace qor {
namespace {

using test::CounterBytes;
using test::ListFolder;
using test::ReadBytes;
using test::RecordBytes;
using test::Shifted;
using test::TempFolder;
using test::WriteBytes;

// CP932 of the texts the tests use.
const std::string kYamadaCp932 = "\x8e\x52\x93\x63";  // 山田
const std::string kPlanCp932 = "\x8c\x76\x89\xe6";    // 計画
const std::string kLineTwoCp932 = "\x93\xf1\x8d\x73\x96\xda";  // 二行目

// Unlike the record a plain check would need, this one keeps both parameters, so the notice can be
// compared whole.
struct PostedMessage {
  WindowHandle window;
  uint32_t message;
  int64_t wParam;
  int64_t lParam;
  bool operator==(const PostedMessage&) const = default;
};

// Provides a network folder with users 1 and 2 and a sender who is user 1. Tests that involve a
// further user make that folder themselves or leave it out on purpose.
class MailDeliveryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Recipients' folders are found below this global root, while the sender's folder is given in
    // sender_; the two have to agree. TearDown clears the root again.
    SetNetworkFolder(net_.Path());
    mkdir(Folder(1).c_str(), 0755);
    mkdir(Folder(2).c_str(), 0755);
    // A name outside ASCII shows that the name field is converted to CP932 as well as the title
    // and body.
    sender_.user = test::TestUser(1, "山田");
    sender_.folder = Folder(1);
    sender_.mainWindow = 4242;
  }

  void TearDown() override { SetNetworkFolder(""); }

  std::string Folder(int number) const {
    char name[8];
    std::snprintf(name, sizeof name, "/%03d", number);
    return net_.Path() + name;
  }
  std::string File(int number, const std::string& name) const { return Folder(number) + "/" + name; }

  WindowPoster Poster() {
    return [this](WindowHandle window, uint32_t message, int64_t wParam, int64_t lParam) {
      posted_.push_back({window, message, wParam, lParam});
    };
  }

  // A list record as the mail side writes it, written time cleared.
  static std::string MailRecordBytes(int type, int peer, const std::string& peerName, int a, int b,
                                     const std::string& title) {
    // The name is passed as CP932 bytes and stored as it is; the title is shifted, since the mails
    // here have type 2 or 3.
    return RecordBytes(256).Byte(1, 2).Byte(2, type).Word(12, peer).Text(14, peerName)
        .Word(36, a).Word(38, b).Text(76, Shifted(title)).Bytes();
  }

  // The records of a list with their written times checked and cleared.
  static std::vector<std::string> Records(const std::string& path) {
    const std::string bytes = ReadBytes(path);
    EXPECT_EQ(bytes.size() % 256, 0u) << path;
    std::vector<std::string> records;
    // Takes whole records; a partial tail has already failed the size check above.
    for (size_t at = 0; at + 256 <= bytes.size(); at += 256) {
      std::string record = bytes.substr(at, 256);
      // Has to run before the time is cleared on the next line. The real clock is used here, so an
      // exact comparison is not possible.
      test::ExpectRecentStoredTime(record);
      record.replace(40, 18, 18, '\0');
      records.push_back(record);
    }
    return records;
  }

  TempFolder net_;
  TempFolder sources_;
  MailSender sender_;
  std::vector<PostedMessage> posted_;
};

TEST_F(MailDeliveryTest, MailWithBodyAndAttachmentToTwoRecipientsWritesEveryFile) {
  // Suzuki gets A 9999, the last number, and Sato the one after it, which is 1 and not 10000 or 0.
  WriteBytes(File(1, "sndnum.qor"), CounterBytes(9998));  // wraps between the two recipients
  // A counter holds the last number handed out, so 4 leads to B 5.
  WriteBytes(File(2, "rcvnum.qor"), CounterBytes(4));     // user 3's folder is empty
  mkdir(Folder(3).c_str(), 0755);
  WriteBytes(sources_ / "plan.txt", "plan\r\n");
  MailDraft draft;
  draft.recipients = {test::TestUser(2, "Suzuki"), test::TestUser(3, "Sato")};
  draft.subject = "Meeting";
  draft.body = "Line one\r\n二行目";
  draft.type = 2;
  AttachmentRecord attachment;
  attachment.sourcePath = sources_ / "plan.txt";
  attachment.title = "計画";
  draft.attachments = {attachment};

  const DeliveryReport report = DeliverMail(draft, sender_, Poster());

  EXPECT_TRUE(report.Complete()) << report.FailureText();
  EXPECT_EQ(report.FailureText(), "");
  ASSERT_EQ(report.Recipients().size(), 2u);
  EXPECT_EQ(report.Recipients()[0].numberA, 9999);
  EXPECT_EQ(report.Recipients()[0].numberB, 5);
  EXPECT_EQ(report.Recipients()[1].numberA, 1);
  EXPECT_EQ(report.Recipients()[1].numberB, 1);

  const std::string body = Shifted("Line one\r\n" + kLineTwoCp932);
  // Built for a given folder because the path at 312 names that recipient's own copy of the
  // attachment.
  auto entry = [&](int folder) {
    return RecordBytes(1024).Text(1, sources_ / "plan.txt").Text(261, kPlanCp932)
        .Text(312, File(folder, "att0001.txt")).Bytes();
  };
  // Recipient 2.
  EXPECT_EQ(ListFolder(Folder(2)),
            (std::vector<std::string>{"att0001.txt", "fil0005.lst", "filnum.qor", "mail.qor",
                                      "rcv0005.txt", "rcvlst.qor", "rcvnum.qor"}));
  EXPECT_EQ(ReadBytes(File(2, "rcvnum.qor")), CounterBytes(5));
  EXPECT_EQ(Records(File(2, "rcvlst.qor")),
            std::vector<std::string>{MailRecordBytes(2, 1, kYamadaCp932, 9999, 5, "Meeting")});
  EXPECT_EQ(ReadBytes(File(2, "rcv0005.txt")), body);
  EXPECT_EQ(ReadBytes(File(2, "fil0005.lst")), entry(2));
  EXPECT_EQ(ReadBytes(File(2, "filnum.qor")), CounterBytes(1));
  EXPECT_EQ(ReadBytes(File(2, "att0001.txt")), "plan\r\n");
  // The marker is made empty, next to the files of the mail.
  EXPECT_EQ(ReadBytes(File(2, "mail.qor")), "");
  // Recipient 3: its counters start.
  EXPECT_EQ(ListFolder(Folder(3)),
            (std::vector<std::string>{"att0001.txt", "fil0001.lst", "filnum.qor", "mail.qor",
                                      "rcv0001.txt", "rcvlst.qor", "rcvnum.qor"}));
  EXPECT_EQ(ReadBytes(File(3, "rcvnum.qor")), CounterBytes(1));
  EXPECT_EQ(Records(File(3, "rcvlst.qor")),
            std::vector<std::string>{MailRecordBytes(2, 1, kYamadaCp932, 1, 1, "Meeting")});
  EXPECT_EQ(ReadBytes(File(3, "rcv0001.txt")), body);
  EXPECT_EQ(ReadBytes(File(3, "fil0001.lst")), entry(3));
  EXPECT_EQ(ReadBytes(File(3, "att0001.txt")), "plan\r\n");
  EXPECT_EQ(ReadBytes(File(3, "mail.qor")), "");
  // The sender: one sent record, body and list copy per recipient.
  EXPECT_EQ(ListFolder(Folder(1)),
            (std::vector<std::string>{"sfl0001.lst", "sfl9999.lst", "snd0001.txt", "snd9999.txt",
                                      "sndlst.qor", "sndnum.qor"}));
  // The counter is stored after the wrap, so it reads 1 although two numbers were taken from 9998
  // on.
  EXPECT_EQ(ReadBytes(File(1, "sndnum.qor")), CounterBytes(1));
  EXPECT_EQ(Records(File(1, "sndlst.qor")),
            (std::vector<std::string>{MailRecordBytes(2, 2, "Suzuki", 9999, 5, "Meeting"),
                                      MailRecordBytes(2, 3, "Sato", 1, 1, "Meeting")}));
  EXPECT_EQ(ReadBytes(File(1, "snd9999.txt")), body);
  EXPECT_EQ(ReadBytes(File(1, "snd0001.txt")), body);
  // The sender's list files are named by number A but hold the entry of the matching recipient:
  // 9999 belongs to user 2 and 1 to user 3.
  EXPECT_EQ(ReadBytes(File(1, "sfl9999.lst")), entry(2));
  EXPECT_EQ(ReadBytes(File(1, "sfl0001.lst")), entry(3));

  // One notice covers both recipients, with both parameters 0.
  EXPECT_EQ(posted_, (std::vector<PostedMessage>{{4242, 0x404, 0, 0}}));
}

TEST_F(MailDeliveryTest, ConfidentialMailWithoutBodyHasType3OnBothSidesAndNoBodyFiles) {
  MailDraft draft;
  draft.recipients = {test::TestUser(2, "Suzuki")};
  draft.subject = "親展";
  draft.type = 3;
  ASSERT_TRUE(DeliverMail(draft, sender_, Poster()).Complete());
  // No body and no attachments means that neither rcv0001.txt nor a list file nor filnum.qor is
  // created, not even empty ones.
  EXPECT_EQ(ListFolder(Folder(2)),
            (std::vector<std::string>{"mail.qor", "rcvlst.qor", "rcvnum.qor"}));
  EXPECT_EQ(ListFolder(Folder(1)), (std::vector<std::string>{"sndlst.qor", "sndnum.qor"}));
  const std::string title = "\x90\x65\x93\x57";  // 親展
  EXPECT_EQ(Records(File(2, "rcvlst.qor")),
            std::vector<std::string>{MailRecordBytes(3, 1, kYamadaCp932, 1, 1, title)});
  EXPECT_EQ(Records(File(1, "sndlst.qor")),
            std::vector<std::string>{MailRecordBytes(3, 2, "Suzuki", 1, 1, title)});
  EXPECT_EQ(posted_.size(), 1u);
}

TEST_F(MailDeliveryTest, MailToOneselfWritesBothCopiesIntoTheOwnFolder) {
  // The trailing slash must not change where files go; the listing below still finds them directly
  // in the folder.
  sender_.folder += "/";  // as UserFolder comes on a command line
  MailDraft draft;
  draft.recipients = {sender_.user};
  draft.subject = "memo";
  draft.body = "x";
  ASSERT_TRUE(DeliverMail(draft, sender_, Poster()).Complete());
  // Sent and received mails count separately, so both are number 1 here and are told apart by
  // their file names.
  EXPECT_EQ(ListFolder(Folder(1)),
            (std::vector<std::string>{"mail.qor", "rcv0001.txt", "rcvlst.qor", "rcvnum.qor",
                                      "snd0001.txt", "sndlst.qor", "sndnum.qor"}));
  EXPECT_EQ(ReadBytes(File(1, "rcv0001.txt")), Shifted("x"));
  EXPECT_EQ(ReadBytes(File(1, "snd0001.txt")), Shifted("x"));
}

TEST_F(MailDeliveryTest, ACounterYieldingZeroStopsThatRecipientAndIsTold) {
  // A folder under the counter's name makes opening it for writing fail.
  mkdir(File(2, "rcvnum.qor").c_str(), 0755);  // cannot be opened: yields 0
  MailDraft draft;
  draft.recipients = {test::TestUser(2, "Suzuki"), test::TestUser(3, "Sato")};
  draft.subject = "s";
  draft.body = "b";
  mkdir(Folder(3).c_str(), 0755);

  const DeliveryReport report = DeliverMail(draft, sender_, Poster());

  EXPECT_FALSE(report.Complete());
  ASSERT_EQ(report.Recipients().size(), 2u);
  EXPECT_FALSE(report.Recipients()[0].delivered);
  // The report names the file that could not be used, which also forms the last line of the
  // failure text.
  EXPECT_EQ(report.Recipients()[0].unwritten, std::vector<std::string>{File(2, "rcvnum.qor")});
  EXPECT_TRUE(report.Recipients()[1].Complete());
  EXPECT_EQ(report.FailureText(), "メールを送信できなかった宛先があります。\nSuzuki様：送信できませんでした\n  " +
                                      File(2, "rcvnum.qor"));
  // Nothing numbered 0 anywhere; number A 1 was used up by recipient 2.
  EXPECT_EQ(ListFolder(Folder(2)), std::vector<std::string>{"rcvnum.qor"});
  // Number A was taken for Suzuki before the counter of the received mails failed and is not given
  // back, so Sato's mail is 2.
  EXPECT_EQ(Records(File(1, "sndlst.qor")),
            std::vector<std::string>{MailRecordBytes(2, 3, "Sato", 2, 1, "s")});
  // There is no snd0001.txt: the failed recipient leaves a gap in the numbers but no files.
  EXPECT_EQ(ListFolder(Folder(1)),
            (std::vector<std::string>{"snd0002.txt", "sndlst.qor", "sndnum.qor"}));
  EXPECT_EQ(posted_.size(), 1u);
}

// A step that fails stops the recipient: nothing of theirs is listed, what was made for
// them is taken away, and no sent record is written.
TEST_F(MailDeliveryTest, AFailedStepStopsTheRecipientAndTakesAwayWhatWasMadeForIt) {
  WriteBytes(sources_ / "a.txt", "a");
  AttachmentRecord present;
  present.sourcePath = sources_ / "a.txt";
  const struct {
    const char* what;
    std::vector<AttachmentRecord> attachments;
    std::string unwritten;
  } cases[] = {
      {"received list", {present}, File(2, "rcvlst.qor")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Both folders are rebuilt for each case so that its counters start afresh.
    for (int folder : {1, 2}) {
      std::filesystem::remove_all(Folder(folder));
      mkdir(Folder(folder).c_str(), 0755);
    }
    // A folder in place of the received list lets the numbers be taken but makes the listing fail,
    // so the files made for the mail have to be removed again.
    if (c.unwritten == File(2, "rcvlst.qor")) mkdir(File(2, "rcvlst.qor").c_str(), 0755);
    MailDraft draft;
    draft.recipients = {test::TestUser(2, "Suzuki")};
    draft.subject = "s";
    draft.body = "b";
    draft.attachments = c.attachments;

    const DeliveryReport report = DeliverMail(draft, sender_, Poster());

    ASSERT_EQ(report.Recipients().size(), 1u);
    EXPECT_FALSE(report.Recipients()[0].delivered);
    EXPECT_EQ(report.Recipients()[0].unwritten, std::vector<std::string>{c.unwritten});
    EXPECT_EQ(report.FailureText(),
              "メールを送信できなかった宛先があります。\nSuzuki様：送信できませんでした\n  " + c.unwritten);
    // Only the counters remain.
    for (const std::string& name : ListFolder(Folder(2))) {
      // The rcvlst.qor allowed here is the folder planted above. A leftover body, attachment or
      // attachment list would fail.
      EXPECT_TRUE(name == "rcvnum.qor" || name == "filnum.qor" || name == "rcvlst.qor") << name;
    }
    // Number A stays used, and no body, list copy or sent record is left with the sender.
    EXPECT_EQ(ListFolder(Folder(1)), std::vector<std::string>{"sndnum.qor"});
  }
  // The notice is posted even though the only recipient failed, so it does not promise a new sent
  // record.
  EXPECT_EQ(posted_.size(), 1u);
}

// An attachment that cannot be read goes to nobody and takes no number; one that cannot be
// copied into a recipient's folder is left out of theirs. The mail reaches everyone with the
// rest, and the sender is told which attachments were not sent.
TEST_F(MailDeliveryTest, AnAttachmentThatCannotBeCopiedIsLeftOutAndTheRestDelivered) {
  mkdir(Folder(3).c_str(), 0755);
  // With no copy number to be had, neither of the readable attachments can be stored for Sato.
  mkdir(File(3, "filnum.qor").c_str(), 0755);  // Sato's folder hands out no copy number
  AttachmentRecord first, missing, last;
  first.sourcePath = sources_ / "a.txt";
  WriteBytes(first.sourcePath, "a");
  // This file is not created, so it cannot be read for anyone.
  missing.sourcePath = sources_ / "missing.txt";
  last.sourcePath = sources_ / "c.dat";
  WriteBytes(last.sourcePath, "c");
  MailDraft draft;
  draft.recipients = {test::TestUser(2, "Suzuki"), test::TestUser(3, "Sato")};
  draft.subject = "s";
  draft.body = "b";
  draft.attachments = {first, missing, last};

  const DeliveryReport report = DeliverMail(draft, sender_, Poster());

  EXPECT_FALSE(report.Complete());
  // The unreadable file is reported once for the whole send; the two that could not be stored are
  // listed under Sato alone.
  EXPECT_EQ(report.FailureText(), "送信できなかった添付ファイルがあります。\n  " + missing.sourcePath +
                                      "\n添付ファイルを送信できなかった宛先があります。\nSato様\n  " +
                                      first.sourcePath + "\n  " + last.sourcePath);
  ASSERT_EQ(report.Recipients().size(), 2u);
  // A lost attachment makes the report incomplete but does not turn the mail into an undelivered
  // one.
  for (const RecipientReport& recipient : report.Recipients()) EXPECT_TRUE(recipient.delivered);
  EXPECT_EQ(Records(File(2, "rcvlst.qor")), std::vector<std::string>{MailRecordBytes(2, 1, kYamadaCp932, 1, 1, "s")});
  EXPECT_EQ(Records(File(3, "rcvlst.qor")), std::vector<std::string>{MailRecordBytes(2, 1, kYamadaCp932, 2, 1, "s")});
  // The missing file leaves no entry and uses no number: a.txt becomes att0001 and c.dat att0002,
  // with their extensions kept.
  const std::string list = RecordBytes(1024).Text(1, first.sourcePath).Text(312, File(2, "att0001.txt")).Bytes() +
                           RecordBytes(1024).Text(1, last.sourcePath).Text(312, File(2, "att0002.dat")).Bytes();
  EXPECT_EQ(ReadBytes(File(2, "fil0001.lst")), list);
  EXPECT_EQ(ReadBytes(File(2, "filnum.qor")), CounterBytes(2));
  EXPECT_EQ(ReadBytes(File(1, "sfl0001.lst")), list);
  // With no attachment stored there is no list file either, instead of an empty one.
  EXPECT_EQ(ListFolder(Folder(3)), (std::vector<std::string>{"filnum.qor", "mail.qor", "rcv0001.txt",
                                                             "rcvlst.qor", "rcvnum.qor"}));
  // Only A 1 has a list copy, as Sato's mail, A 2, went without attachments.
  EXPECT_EQ(ListFolder(Folder(1)), (std::vector<std::string>{"sfl0001.lst", "snd0001.txt", "snd0002.txt",
                                                             "sndlst.qor", "sndnum.qor"}));
}

// The marker only tells the recipient sooner: without it the mail is still listed and sent.
TEST_F(MailDeliveryTest, AMarkerThatCannotBeMadeIsToldButTheMailIsDelivered) {
  // A folder in the marker's place keeps the marker file from being made.
  mkdir(File(2, "mail.qor").c_str(), 0755);
  MailDraft draft;
  draft.recipients = {test::TestUser(2, "Suzuki")};
  draft.subject = "s";
  draft.body = "b";
  const DeliveryReport report = DeliverMail(draft, sender_, Poster());
  ASSERT_EQ(report.Recipients().size(), 1u);
  // Delivered stays true while the failure text is not empty, so a caller has to look at both; the
  // wording also differs from that of a mail that was not sent.
  EXPECT_TRUE(report.Recipients()[0].delivered);
  EXPECT_EQ(report.FailureText(), "メールを送信できなかった宛先があります。\nSuzuki様：書き込めなかったファイル\n  " +
                                      File(2, "mail.qor"));
  EXPECT_EQ(Records(File(2, "rcvlst.qor")).size(), 1u);
  EXPECT_EQ(Records(File(1, "sndlst.qor")).size(), 1u);
}

// Under the share's umask the files are made without a change of mode and still come out
// writable for the group; the marker is found or made in one open, and one that is a folder
// or a link is told while the mail is delivered.
TEST_F(MailDeliveryTest, UnderTheSharesUmaskFilesKeepTheSharedModeAndABadMarkerIsTold) {
  // The umask belongs to the whole process. It is put back right after the send, before an ASSERT
  // could leave the test early.
  const mode_t previous = umask(002);
  mkdir(Folder(3).c_str(), 0755);
  mkdir(Folder(4).c_str(), 0755);
  mkdir(File(3, "mail.qor").c_str(), 0755);
  // The link points at a file that does not exist, so opening the marker through it would create
  // that file; the check on "elsewhere" below would show this.
  symlink((sources_ / "elsewhere").c_str(), File(4, "mail.qor").c_str());
  MailDraft draft;
  draft.recipients = {test::TestUser(2, "Suzuki"), test::TestUser(3, "Sato"), test::TestUser(4, "Ito")};
  draft.subject = "s";
  draft.body = "b";
  const DeliveryReport report = DeliverMail(draft, sender_, Poster());
  umask(previous);

  ASSERT_EQ(report.Recipients().size(), 3u);
  for (const RecipientReport& got : report.Recipients()) EXPECT_TRUE(got.delivered);
  EXPECT_EQ(report.FailureText(), "メールを送信できなかった宛先があります。\nSato様：書き込めなかったファイル\n  " +
                                      File(3, "mail.qor") + "\nIto様：書き込めなかったファイル\n  " +
                                      File(4, "mail.qor"));
  EXPECT_FALSE(test::Exists(sources_ / "elsewhere"));
  for (const std::string& path : {File(2, "rcv0001.txt"), File(2, "rcvlst.qor"), File(2, "mail.qor"),
                                  File(1, "snd0001.txt"), File(1, "sndlst.qor")}) {
    // 0666 without the bits of umask 002 gives 0664, for the recipient's files and the sender's
    // alike.
    EXPECT_EQ(test::FileMode(path), 0664u) << path;
  }
  EXPECT_EQ(ReadBytes(File(2, "mail.qor")), "");
  EXPECT_EQ(Records(File(1, "sndlst.qor")).size(), 3u);
}

// A user whose folder is missing gets it made again, as the share's folders are, and the
// mail; one whose folder is a link or a file gets nothing, and nothing is created for them;
// a folder text that names no user folder is refused as well.
TEST_F(MailDeliveryTest, AMissingUserFolderIsMadeAgainAndALinkOrFileIsRefused) {
  // The link leads to a real user folder, so it is refused for being a link and not for a missing
  // target.
  symlink(Folder(2).c_str(), Folder(4).c_str());
  WriteBytes(Folder(5), "not a folder");
  MailDraft draft;
  draft.recipients = {test::TestUser(3, "Sato"), test::TestUser(4, "Ito"), test::TestUser(5, "Kato"),
                      test::TestUser(77, "Nobody"), test::TestUser(2, "Suzuki")};
  // Put after the network folder, this text would lead out of it.
  draft.recipients[3].folderText = "../x";
  draft.subject = "s";
  draft.body = "b";

  const DeliveryReport report = DeliverMail(draft, sender_, Poster());

  ASSERT_EQ(report.Recipients().size(), 5u);
  // Failures appear in the order of the recipients, with those served left out. A link or file
  // counts as a missing user folder, while the bad folder text has the general wording.
  EXPECT_EQ(report.FailureText(),
            "メールを送信できなかった宛先があります。\nIto様：ユーザーフォルダがありません\n  " + Folder(4) +
                "\nKato様：ユーザーフォルダがありません\n  " + Folder(5) +
                "\nNobody様：送信できませんでした\n  " + net_.Path() + "/../x");
  EXPECT_TRUE(report.Recipients()[0].Complete());
  EXPECT_TRUE(report.Recipients()[4].Complete());
  struct stat made;
  // lstat looks at the entry itself, so a link to a folder would not pass as a folder.
  ASSERT_EQ(lstat(Folder(3).c_str(), &made), 0);
  EXPECT_TRUE(S_ISDIR(made.st_mode));
  // The mask keeps the set-group-ID bit: 02775 gives the group write access and lets new files
  // inherit the folder's group.
  EXPECT_EQ(made.st_mode & 07777, 02775u);
  EXPECT_EQ(ReadBytes(File(3, "rcv0001.txt")), Shifted("b"));
  EXPECT_EQ(Records(File(3, "rcvlst.qor")).size(), 1u);
  EXPECT_EQ(ReadBytes(Folder(5)), "not a folder");
  EXPECT_FALSE(test::Exists(net_.Path() + "/x"));
  // Numbers A are taken only for the recipients that got the mail.
  EXPECT_EQ(report.Recipients()[0].numberA, 1);
  // Suzuki is fifth in the draft but gets number 2, since the three refused before took none.
  EXPECT_EQ(report.Recipients()[4].numberA, 2);
  EXPECT_EQ(Records(File(2, "rcvlst.qor")).size(), 1u);
}

// A number whose body or attachment list is still kept (a link counts) is skipped; the
// older files stay as they were.
TEST_F(MailDeliveryTest, NumbersWhoseFilesAreKeptAreSkipped) {
  WriteBytes(sources_ / "private.txt", "mine");
  // From 9998 the search passes 9999 because of its body, wraps to 1 with its list, passes 2
  // because of the link and settles on 3.
  WriteBytes(File(2, "rcvnum.qor"), CounterBytes(9998));
  WriteBytes(File(2, "rcv9999.txt"), "old body");
  WriteBytes(File(2, "fil0001.lst"), "old list");
  // Writing through this link would overwrite private.txt, whose contents are checked at the end.
  symlink((sources_ / "private.txt").c_str(), File(2, "rcv0002.txt").c_str());
  // The sender has no counter yet, so it would start at 1; this file pushes number A to 2.
  WriteBytes(File(1, "snd0001.txt"), "old sent");
  MailDraft draft;
  draft.recipients = {test::TestUser(2, "Suzuki")};
  draft.subject = "s";
  draft.body = "new";
  const DeliveryReport report = DeliverMail(draft, sender_, Poster());
  ASSERT_TRUE(report.Complete()) << report.FailureText();
  EXPECT_EQ(report.Recipients()[0].numberA, 2);
  EXPECT_EQ(report.Recipients()[0].numberB, 3);
  // The counter is stored at the number used, so the skipped ones are not tried again next time.
  EXPECT_EQ(ReadBytes(File(2, "rcvnum.qor")), CounterBytes(3));
  EXPECT_EQ(ReadBytes(File(2, "rcv0003.txt")), Shifted("new"));
  EXPECT_EQ(ReadBytes(File(1, "snd0002.txt")), Shifted("new"));
  EXPECT_EQ(ReadBytes(File(2, "rcv9999.txt")), "old body");
  EXPECT_EQ(ReadBytes(File(2, "fil0001.lst")), "old list");
  EXPECT_EQ(ReadBytes(File(1, "snd0001.txt")), "old sent");
  EXPECT_EQ(ReadBytes(sources_ / "private.txt"), "mine");
}

// A number stays in use while its record is listed, also when it has no file (a mail
// without body or attachments): a wrapped or reset counter passes over it on both sides.
TEST_F(MailDeliveryTest, NumbersStillListedAreSkipped) {
  // Builds a record with just its kind and two numbers, as the files these numbers would name are
  // absent on purpose.
  auto listed = [](int numberA, int numberB) {
    return RecordBytes(ListRecord::kSize)
        .Byte(1, 2)  // a mail
        .Word(ListRecord::kNumberAOffset, numberA)
        .Word(ListRecord::kNumberBOffset, numberB)
        .Bytes();
  };
  // B 2 and 3 are taken here, so a counter at 1 leads to B 4. On the sending side A 1 is listed,
  // so the first free number is 2.
  const std::string received = listed(7, 2) + listed(8, 3);
  const std::string sent = listed(1, 5);
  WriteBytes(File(2, "rcvnum.qor"), CounterBytes(1));
  WriteBytes(File(2, "rcvlst.qor"), received);
  WriteBytes(File(1, "sndlst.qor"), sent);
  MailDraft draft;
  draft.recipients = {test::TestUser(2, "Suzuki")};
  draft.subject = "s";
  const DeliveryReport report = DeliverMail(draft, sender_, Poster());
  ASSERT_TRUE(report.Complete()) << report.FailureText();
  EXPECT_EQ(report.Recipients()[0].numberA, 2);
  EXPECT_EQ(report.Recipients()[0].numberB, 4);
  // The new record goes behind the old ones, whose bytes must be unchanged.
  EXPECT_EQ(ReadBytes(File(2, "rcvlst.qor")).substr(0, received.size()), received);
  EXPECT_EQ(ReadBytes(File(1, "sndlst.qor")).substr(0, sent.size()), sent);
}

// The sent list is read once for a send to several: a number it lists ahead of the counter
// is passed over at whichever recipient the counter reaches it.
TEST_F(MailDeliveryTest, NumbersStillListedAreSkippedForEveryRecipientOfOneSend) {
  std::string sent;
  // With the counter at 1, Suzuki skips the listed 2 and gets 3; Sato skips 4 and gets 5. Checking
  // the list for the first recipient alone would give Sato 4.
  for (int numberA : {2, 4}) {
    sent += RecordBytes(ListRecord::kSize).Byte(1, 2).Word(ListRecord::kNumberAOffset, numberA).Bytes();
  }
  WriteBytes(File(1, "sndnum.qor"), CounterBytes(1));
  WriteBytes(File(1, "sndlst.qor"), sent);
  MailDraft draft;
  draft.recipients = {test::TestUser(2, "Suzuki"), test::TestUser(3, "Sato")};
  draft.subject = "s";
  draft.body = "b";
  const DeliveryReport report = DeliverMail(draft, sender_, Poster());
  ASSERT_TRUE(report.Complete()) << report.FailureText();
  EXPECT_EQ(report.Recipients()[0].numberA, 3);
  EXPECT_EQ(report.Recipients()[1].numberA, 5);
  EXPECT_EQ(ReadBytes(File(1, "snd0005.txt")), Shifted("b"));
  EXPECT_EQ(ReadBytes(File(1, "sndnum.qor")), CounterBytes(5));
}

// When every number still names a kept mail, nothing is handed out and the send says so.
TEST_F(MailDeliveryTest, AFullCycleOfNumbersInUseFailsTheSendAndSaysSo) {
  // Starts in the middle of the range, so the search has to wrap and still stop after one full
  // round.
  WriteBytes(File(2, "rcvnum.qor"), CounterBytes(17));
  // The files are empty: that a body exists under the number is enough to keep it in use.
  for (int number = 1; number <= 9999; ++number) {
    char name[16];
    std::snprintf(name, sizeof name, "rcv%04d.txt", number);
    WriteBytes(File(2, name), "");
  }
  MailDraft draft;
  draft.recipients = {test::TestUser(2, "Suzuki")};
  draft.subject = "s";
  const DeliveryReport report = DeliverMail(draft, sender_, Poster());
  EXPECT_FALSE(report.Recipients()[0].delivered);
  EXPECT_EQ(report.FailureText(), "メールを送信できなかった宛先があります。\nSuzuki様：空いている番号がありません\n  " +
                                      File(2, "rcvnum.qor"));
  // A search without result leaves the counter as it was, and neither side gets a list.
  EXPECT_EQ(ReadBytes(File(2, "rcvnum.qor")), CounterBytes(17));
  EXPECT_FALSE(test::Exists(File(2, "rcvlst.qor")));
  EXPECT_FALSE(test::Exists(File(1, "sndlst.qor")));
}

TEST_F(MailDeliveryTest, TextWithoutCp932FormIsRefusedBeforeAnyWrite) {
  MailDraft draft;
  draft.recipients = {test::TestUser(2, "Suzuki")};
  draft.subject = "s";
  // An emoji has no CP932 form, and putting a substitute in its place would change the text.
  draft.body = "emoji \xF0\x9F\x98\x80";
  const DeliveryReport report = DeliverMail(draft, sender_, Poster());
  // A refusal concerns the whole send, so neither counters nor a notice may appear, as the empty
  // folders and posted_ show.
  EXPECT_TRUE(report.IsRefused());
  EXPECT_EQ(report.FailureText(), "表題または本文に送信できない文字があります。");
  EXPECT_TRUE(ListFolder(Folder(1)).empty());
  EXPECT_TRUE(ListFolder(Folder(2)).empty());
  EXPECT_TRUE(posted_.empty());
}

TEST_F(MailDeliveryTest, SenderWithoutUserFolderIsRefusedAndNothingLandsInTheCurrentFolder) {
  TempFolder current;
  const std::filesystem::path previous = std::filesystem::current_path();
  // A relative path is resolved against the current folder, so an empty one makes a stray file
  // visible.
  std::filesystem::current_path(current.Path());
  MailDraft draft;
  draft.recipients = {test::TestUser(2, "Suzuki")};
  draft.subject = "s";
  draft.body = "b";
  // Empty, the root alone, and a relative name with and without a slash are all turned down, so a
  // sender's folder has to be more than a bare name.
  for (const char* folder : {"", "/", "001", "001/"}) {
    SCOPED_TRACE(folder);
    sender_.folder = folder;
    const DeliveryReport report = DeliverMail(draft, sender_, Poster());
    EXPECT_TRUE(report.IsRefused());
    EXPECT_EQ(report.FailureText(), "ユーザーフォルダが指定されていません。");
    EXPECT_TRUE(ListFolder(current.Path()).empty());
  }
  // The current folder is global to the process and has to be put back before the temporary one
  // goes away.
  std::filesystem::current_path(previous);
  EXPECT_TRUE(posted_.empty());
}

}  // namespace
}  // namespace qor
