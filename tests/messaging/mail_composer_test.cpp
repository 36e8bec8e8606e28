/*
 * Drives the mail composer from prefilled fields to files on disk, and checks the rules that
 * decide whether a mail may go. The fixture builds a network folder with three users, fixes the
 * clock, and records message boxes and posted window messages instead of showing or sending them.
 * Compose creates a composer and runs its initial update, after which a test reads the prefilled
 * fields or calls OnSend. Sends are judged by the exact bytes and file names in the users'
 * folders, the questions asked and the recipients left selected. The gate tests call the same
 * checks as plain functions, without a fixture.
 */
#include "messaging/mail/common/mail_composer.h"

#include <sys/stat.h>

#include <ctime>
#include <deque>

#include <gtest/gtest.h>

#include "messaging/mail/common/mail_send_gate.h"
#include "messaging/support/mail_test_support.h"
#include "platform/clock.h"
#include "platform/message_box.h"

namespace qor {
namespace {

using test::ListFolder;
using test::ReadBytes;
using test::RecordBytes;
using test::Shifted;
using test::TempFolder;
using test::WriteBytes;

// The composer works with UTF-8 text while the files hold CP932, so the expected bytes are written
// out here, two for each character.
const std::string kPlanCp932 = "\x8c\x76\x89\xe6";              // 計画
const std::string kMeetingCp932 = "\x89\xef\x8b\x63";           // 会議
const std::string kLineTwoCp932 = "\x93\xf1\x8d\x73\x96\xda";  // 二行目
constexpr std::time_t kNow = 1767225600 + 9 * 3600 + 30 * 60;  // 2026-01-01, 09:30 UTC

// The 18 bytes of a written time as the C library breaks the moment down.
std::string StoredTimeBytes(std::time_t moment) {
  // Converted in the zone of the machine running the test, so the expected bytes agree with a
  // writer that uses local time wherever the test runs.
  std::tm local{};
  localtime_r(&moment, &local);
  RecordBytes bytes(18);
  // This is the order of the stored words. Months count from 0 and years from 1900, so January
  // 2026 gives 0 and 126; daylight saving is reduced to 1 or 0 because the library may also return
  // a negative value for unknown.
  const int fields[] = {local.tm_sec,  local.tm_min,  local.tm_hour,
                        local.tm_mday, local.tm_mon,  local.tm_year,
                        local.tm_wday, local.tm_yday, local.tm_isdst > 0 ? 1 : 0};
  // Nine words of two bytes fill the 18 bytes from offset 40 up to 58.
  for (size_t i = 0; i < 9; ++i) bytes.Word(2 * i, fields[i]);
  return bytes.Bytes();
}

// A mail record written at kNow.
std::string MailRecordBytes(int type, int peer, const std::string& peerName, int a, int b,
                            const std::string& titleCp932) {
  // The time can be part of the comparison here because the fixture fixes the clock at kNow.
  return RecordBytes(256).Byte(1, 2).Byte(2, type).Word(12, peer).Text(14, peerName)
      .Word(36, a).Word(38, b).Text(40, StoredTimeBytes(kNow)).Text(76, Shifted(titleCp932))
      .Bytes();
}

// Keeps the target window and message of a post; Poster drops the two parameters.
struct Posted {
  WindowHandle window;
  uint32_t message;
  bool operator==(const Posted&) const = default;
};

// Users 1 to 3 stand at list positions 0 to 2, so a selection index is the user number less one.
// User 1, Yamada, is the one composing throughout.
class MailComposerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Must be set before a send, since the records written are compared with the bytes of exactly
    // this moment.
    Clock::SetForTest(kNow);
    // The folders start empty, which lets tests list a folder and name its full contents.
    mkdir(Folder(1).c_str(), 0755);
    mkdir(Folder(2).c_str(), 0755);
    mkdir(Folder(3).c_str(), 0755);
    test::WriteUserDirectory(net_.Path(), {test::TestUser(1, "Yamada"),
                                           test::TestUser(2, "Suzuki"), test::TestUser(3, "Sato")});
    args_.connected = true;
    args_.mainWindow = 4242;
    // The user folder is passed with a trailing slash, while File and Folder build their paths
    // without one.
    args_.userFolder = Folder(1) + "/";
    args_.iniName = "qor.ini";
    args_.loginName = "yamada";
    SetMessagePresenter([this](const MessageRequest& request) {
      shown_.push_back(request);
      // With no answer queued, the first button offered is taken, so a plain notice needs no
      // preparation; a test that cares about the answer fills answers_ first.
      if (answers_.empty()) return AnswersOf(request.buttons).front();
      const MessageAnswer answer = answers_.front();
      answers_.pop_front();
      return answer;
    });
  }
  // Both the presenter and the test clock are global; left in place, the presenter would point
  // into a destroyed fixture and the fixed time would leak into later tests.
  void TearDown() override {
    SetMessagePresenter(nullptr);
    Clock::SetForTest(std::nullopt);
  }

  std::string Folder(int number) const {
    char name[8];
    std::snprintf(name, sizeof name, "/%03d", number);
    return net_.Path() + name;
  }
  std::string File(int number, const std::string& name) const {
    return Folder(number) + "/" + name;
  }

  // Mode 0 is a new mail, 1 a reply, 2 a reply with quoted text and 3 a forward. For mode 0 the
  // number is a user to preselect; for the others it is number B of a received mail.
  std::unique_ptr<MailComposer> Compose(int mode, int number) {
    args_.composeMode = mode;
    args_.composeNumber = number;
    auto composer = std::make_unique<MailComposer>(args_, test::TestUser(1, "Yamada"));
    composer->InitialUpdate();
    return composer;
  }

  WindowPoster Poster() {
    return [this](WindowHandle window, uint32_t message, int64_t, int64_t) {
      posted_.push_back({window, message});
    };
  }

  std::vector<std::string> Texts() const {
    std::vector<std::string> texts;
    for (const MessageRequest& request : shown_) texts.push_back(request.text);
    return texts;
  }

  // A received mail B 7 from Suzuki (A 5) in the own folder: body, two attachments whose
  // list names stored paths elsewhere.
  void WriteReceivedMail(int type, const std::string& title) {
    // A record from user 3 with number B 1 comes first, so a composer that took the first record
    // instead of looking for 7 would preselect the wrong sender.
    WriteBytes(File(1, "rcvlst.qor"),
               RecordBytes(256).Byte(1, 2).Byte(2, 2).Word(12, 3).Word(38, 1).Bytes() +
                   RecordBytes(256).Byte(1, 2).Byte(2, type).Word(12, 2).Text(14, "Suzuki")
                       .Word(36, 5).Word(38, 7).Text(76, Shifted(title)).Bytes());
    WriteBytes(File(1, "rcv0007.txt"), Shifted("line one\r\nline two"));
    // The first entry has a title at 261 and a stored path in another folder; the second has no
    // title and a bare file name, so both forms are covered.
    WriteBytes(File(1, "fil0007.lst"),
               RecordBytes(1024).Text(1, "C:\\docs\\plan.txt").Text(261, kPlanCp932)
                       .Text(312, "D:\\elsewhere\\att0001.txt").Bytes() +
                   RecordBytes(1024).Text(1, "C:\\docs\\memo").Text(312, "att0002").Bytes());
  }

  TempFolder net_;
  TempFolder sources_;
  ConnectArgs args_;
  // Answers for coming message boxes, used from the front, one for each box shown.
  std::deque<MessageAnswer> answers_;
  std::vector<MessageRequest> shown_;
  std::vector<Posted> posted_;
};

std::vector<bool> Selection(const RecipientList& list) {
  std::vector<bool> selected;
  for (int i = 0; i < list.GetCount(); ++i) selected.push_back(list.IsSelected(i));
  return selected;
}

TEST_F(MailComposerTest, NewMailListsEveryUserAndPreselectsTheComposeNumber) {
  const struct {
    // 3 selects the third user, while 0 and 9 match nobody and leave the list unselected.
    int number;
    std::vector<bool> selected;
  } cases[] = {{0, {false, false, false}}, {3, {false, false, true}}, {9, {false, false, false}}};
  for (const auto& c : cases) {
    const auto composer = Compose(0, c.number);
    ASSERT_EQ(composer->Recipients().GetCount(), 3);
    EXPECT_EQ(composer->Recipients().ItemText(1), "Suzuki");
    EXPECT_EQ(Selection(composer->Recipients()), c.selected) << c.number;
    EXPECT_EQ(composer->Subject(), "");
    EXPECT_EQ(composer->Body(), "");
  }
}

TEST_F(MailComposerTest, ReplyQuotedReplyAndForwardPrefillFromTheReceivedMail) {
  WriteReceivedMail(3, "Plan");  // confidential: the body is read shifted all the same
  WriteBytes(File(1, "att0001.txt"), "plan");
  WriteBytes(File(1, "att0002"), "memo");

  const auto reply = Compose(1, 7);
  // Number A is the sender's own number for the mail and differs from the 7 it was looked up by.
  EXPECT_EQ(reply->Record().numberA, 5);
  EXPECT_EQ(reply->Subject(), "RE:Plan");
  // The sender of the received mail, Suzuki at position 1, becomes the recipient.
  EXPECT_EQ(Selection(reply->Recipients()), (std::vector<bool>{false, true, false}));
  EXPECT_EQ(reply->Body(), "");
  // A reply carries no attachments although the mail it answers has two.
  EXPECT_TRUE(reply->Attachments().empty());

  const auto quoted = Compose(2, 7);
  EXPECT_EQ(quoted->Subject(), "RE:Plan");
  EXPECT_EQ(Selection(quoted->Recipients()), (std::vector<bool>{false, true, false}));
  // The stored CR LF line ends come back as LF, with ">" in front of both lines.
  EXPECT_EQ(quoted->Body(), ">line one\n>line two");

  const auto forward = Compose(3, 7);
  EXPECT_EQ(forward->Subject(), "FWD:Plan");
  // A forward has no obvious recipient, so the user must choose one; the original sender is named
  // in the body instead.
  EXPECT_EQ(forward->Recipients().SelectedCount(), 0);
  EXPECT_EQ(forward->Body(), "Suzuki様から\n>line one\n>line two");
  ASSERT_EQ(forward->Attachments().size(), 2u);
  // From the stored copies beside the list, never from a path the list names.
  EXPECT_EQ(forward->Attachments()[0].sourcePath, File(1, "att0001.txt"));
  EXPECT_EQ(forward->Attachments()[0].title, "計画");
  EXPECT_EQ(forward->Attachments()[1].sourcePath, File(1, "att0002"));
  // Without a stored title the original source path serves as the title.
  EXPECT_EQ(forward->Attachments()[1].title, "C:\\docs\\memo");
  EXPECT_EQ(forward->AttachmentDisplayMode(), AttachmentDisplay::kPaths);
  EXPECT_TRUE(shown_.empty());
}

TEST_F(MailComposerTest, PrefixedSubjectsAreCutToTheTitleFieldAtACharacterBoundary) {
  std::string title, cp932;
  // Each character is three bytes in UTF-8 and two in CP932, so this title fills the 50-byte field
  // before a prefix is added.
  for (int i = 0; i < 25; ++i) {
    title += "あ";
    cp932 += "\x82\xa0";
  }
  WriteReceivedMail(2, cp932);
  // 3 + 23 × 2 = 49, and a 24th character would make 51. The substr counts UTF-8 bytes, hence 23 ×
  // 3.
  EXPECT_EQ(Compose(1, 7)->Subject(), "RE:" + title.substr(0, 23 * 3));   // 49 bytes
  EXPECT_EQ(Compose(3, 7)->Subject(), "FWD:" + title.substr(0, 23 * 3));  // 50 bytes
}

TEST_F(MailComposerTest, AReplyToAMailThatIsGoneHasOnlyThePrefix) {
  // No received list has been written at all, and the missing mail is passed over without a
  // message.
  const auto quoted = Compose(2, 99);
  EXPECT_EQ(quoted->Subject(), "RE:");
  EXPECT_EQ(quoted->Recipients().SelectedCount(), 0);
  EXPECT_EQ(quoted->Body(), "");
  const auto forward = Compose(3, 99);
  EXPECT_EQ(forward->Subject(), "FWD:");
  // The heading line is still built, with an empty name in front of it.
  EXPECT_EQ(forward->Body(), "様から\n");
  EXPECT_TRUE(forward->Attachments().empty());
  EXPECT_TRUE(shown_.empty());
}

TEST_F(MailComposerTest, SettingsComeFromTheUserSettingsFile) {
  // Without a settings file the defaults apply: the check for an empty body is on, the question
  // before sending is off and the line break column is 0.
  EXPECT_EQ(Compose(0, 0)->Settings().addCheck, 1);
  EXPECT_EQ(Compose(0, 0)->Settings().mailSend, 0);
  EXPECT_EQ(Compose(0, 0)->Settings().lineBreakColumn, 0);
  WriteBytes(File(1, "qor.ini"), "[Environment]\r\nAddCheck=0\r\nMailSend=1\r\n[Mail]\r\nMailCR=10\r\n");
  // A new composer is made after the file is written, so the test does not depend on an open one
  // noticing the change.
  const auto composer = Compose(0, 0);
  EXPECT_EQ(composer->Settings().addCheck, 0);
  EXPECT_EQ(composer->Settings().mailSend, 1);
  EXPECT_EQ(composer->Settings().lineBreakColumn, 10);
}

TEST(MailSendGateTest, TheGateRefusesWhatCannotGoAndNamesIt) {
  // The command needs at least one recipient and a subject; lengths and characters are left to
  // MailSendRefusal.
  EXPECT_TRUE(SendCommandEnabled(1, "s"));
  EXPECT_FALSE(SendCommandEnabled(0, "s"));
  EXPECT_FALSE(SendCommandEnabled(2, ""));

  const std::string fifty(50, 's');
  // 65533 bytes leave room for exactly one CR LF. The body with a closing line end reaches 65535
  // and passes; one more "b" makes 65536 and is refused.
  std::string fullBody(0xFFFF - 2, 'b');
  const struct {
    // Subject lengths are CP932 bytes: 48 + 2 = 50 passes and 49 + 2 = 51 does not. An empty
    // refusal means the mail may go, and a character that cannot be sent is quoted in the message.
    int recipients;
    std::string subject, body, refusal;
  } cases[] = {
      {1, "s", "b", ""},
      {1, fifty, fullBody + "\n", ""},  // the line end counts as CR LF: 65535 bytes
      {0, "s", "b", "宛先が選択されていません。"},
      {1, "", "b", "表題が入力されていません。"},
      {1, fifty + "s", "b", "表題が長すぎます（50バイトまで）。"},
      {1, std::string(48, 's') + "あ", "", ""},
      {1, std::string(49, 's') + "あ", "", "表題が長すぎます（50バイトまで）。"},
      {1, "s", fullBody + "\nb", "本文が長すぎます（65535バイトまで）。"},
      {1, "s𠮷", "b", "表題に送信できない文字があります：𠮷"},
      {1, "s", "a\nb😀c", "本文に送信できない文字があります：😀"},
      {1, "〜", "−", ""},  // mapped to their full-width forms
  };
  for (const auto& c : cases) {
    EXPECT_EQ(MailSendRefusal(c.recipients, c.subject, c.body), c.refusal)
        << c.subject.substr(0, 8) << " " << c.body.size();
  }
}

// An empty body with AddCheck on asks about the missing body, whatever MailSend says. Otherwise
// MailSend decides whether the plain question is asked, so the two questions do not follow one
// another. Type 3 uses the confidential wording of either one.
TEST(MailSendGateTest, OneQuestionAtMostIsAskedBeforeSending) {
  const struct {
    uint8_t type;
    int addCheck, mailSend;
    bool bodyEmpty;
    const char* question;
  } cases[] = {
      {2, 1, 1, true, "本文が無いまま送信しますか？"},
      {3, 1, 0, true, "本文が無いまま親展送信しますか？"},
      {2, 1, 1, false, "送信しますか？"},
      {3, 0, 1, true, "親展送信しますか？"},
      {2, 1, 0, false, ""},
      {2, 0, 0, true, ""},
  };
  for (const auto& c : cases) {
    MailComposeSettings settings;
    settings.addCheck = c.addCheck;
    settings.mailSend = c.mailSend;
    // The type is a uint8_t and would print as a character in the failure text without the
    // conversion to int.
    EXPECT_EQ(MailSendQuestion(c.type, settings, c.bodyEmpty), c.question)
        << int(c.type) << c.addCheck << c.mailSend << c.bodyEmpty;
  }
}

// Builds the mail the send tests share; an empty path gives one without attachments.
ComposedMail MeetingMail(const std::string& attachmentPath) {
  ComposedMail mail;
  mail.subject = "会議";
  // The line end is LF as in the composer; the files are expected to hold CR LF.
  mail.body = "Line one\n二行目";
  if (!attachmentPath.empty()) {
    AttachmentRecord attachment;
    attachment.sourcePath = attachmentPath;
    attachment.title = "計画";
    mail.attachments.push_back(attachment);
  }
  return mail;
}

TEST_F(MailComposerTest, OneMailToTwoRecipientsWithAnAttachmentReachesEveryFile) {
  // Turns on the question before sending, which is off by default.
  WriteBytes(File(1, "qor.ini"), "[Environment]\r\nMailSend=1\r\n");
  WriteBytes(sources_ / "plan.txt", "plan\r\n");
  const auto composer = Compose(0, 2);
  // The compose number 2 preselected Suzuki; position 2 adds Sato.
  composer->Recipients().SetSelected(2, true);
  answers_ = {MessageAnswer::kOk};

  const MailSendResult result = composer->OnSend(2, MeetingMail(sources_ / "plan.txt"), Poster());

  EXPECT_EQ(result.outcome, MailSendResult::Outcome::kSent) << result.report.FailureText();
  EXPECT_TRUE(result.CloseComposer());
  ASSERT_EQ(shown_.size(), 1u);
  EXPECT_EQ(shown_[0].caption, "ＭＯＲＵＫＡ　メール送信");
  EXPECT_EQ(shown_[0].text, "送信しますか？");
  EXPECT_EQ(shown_[0].buttons, MessageButtons::kOkCancel);
  EXPECT_EQ(shown_[0].icon, MessageIcon::kQuestion);

  const std::string body = Shifted("Line one\r\n" + kLineTwoCp932);
  // The sender's numbers A run on across recipients, so folder 2 goes with A 1 and folder 3 with A
  // 2, that is folder - 1. Number B is 1 in both, as both recipients count for themselves.
  for (int folder : {2, 3}) {
    SCOPED_TRACE(folder);
    // The entry keeps the original path at 1 and names the copy in this recipient's own folder at
    // 312, so the two lists differ there.
    const std::string entry = RecordBytes(1024).Text(1, sources_ / "plan.txt")
                                  .Text(261, kPlanCp932).Text(312, File(folder, "att0001.txt"))
                                  .Bytes();
    EXPECT_EQ(ListFolder(Folder(folder)),
              (std::vector<std::string>{"att0001.txt", "fil0001.lst", "filnum.qor", "mail.qor",
                                        "rcv0001.txt", "rcvlst.qor", "rcvnum.qor"}));
    EXPECT_EQ(ReadBytes(File(folder, "rcvlst.qor")),
              MailRecordBytes(2, 1, "Yamada", folder - 1, 1, kMeetingCp932));
    EXPECT_EQ(ReadBytes(File(folder, "rcvnum.qor")), test::CounterBytes(1));
    EXPECT_EQ(ReadBytes(File(folder, "rcv0001.txt")), body);
    EXPECT_EQ(ReadBytes(File(folder, "fil0001.lst")), entry);
    EXPECT_EQ(ReadBytes(File(folder, "filnum.qor")), test::CounterBytes(1));
    EXPECT_EQ(ReadBytes(File(folder, "att0001.txt")), "plan\r\n");
    // The marker is an empty file; its presence is what counts.
    EXPECT_EQ(ReadBytes(File(folder, "mail.qor")), "");
    EXPECT_EQ(ReadBytes(File(1, "snd000" + std::to_string(folder - 1) + ".txt")), body);
    // The sender's copy of the list is byte for byte the recipient's and so points at the
    // recipient's attachment.
    EXPECT_EQ(ReadBytes(File(1, "sfl000" + std::to_string(folder - 1) + ".lst")), entry);
  }
  // The sender has bodies and lists for both mails but no copy of the attachment itself.
  EXPECT_EQ(ListFolder(Folder(1)),
            (std::vector<std::string>{"qor.ini", "sfl0001.lst", "sfl0002.lst", "snd0001.txt",
                                      "snd0002.txt", "sndlst.qor", "sndnum.qor"}));
  EXPECT_EQ(ReadBytes(File(1, "sndnum.qor")), test::CounterBytes(2));
  EXPECT_EQ(ReadBytes(File(1, "sndlst.qor")),
            MailRecordBytes(2, 2, "Suzuki", 1, 1, kMeetingCp932) +
                MailRecordBytes(2, 3, "Sato", 2, 1, kMeetingCp932));
  // Two recipients lead to one reload notice for the main window.
  EXPECT_EQ(posted_, (std::vector<Posted>{{4242, WM_RELOAD_SENT}}));
}

TEST_F(MailComposerTest, ACancelledQuestionOrARefusalWritesNothing) {
  const auto composer = Compose(0, 2);
  // The body is empty and AddCheck is on by default, so the confidential question is asked and
  // answered with cancel.
  answers_ = {MessageAnswer::kCancel};
  ComposedMail mail = MeetingMail("");
  mail.body = "";
  EXPECT_EQ(composer->OnSend(3, mail, Poster()).outcome, MailSendResult::Outcome::kCancelled);
  EXPECT_EQ(Texts(), std::vector<std::string>{"本文が無いまま親展送信しますか？"});

  // The refusal comes back as a warning that names the character.
  mail.body = "絵文字😀";
  EXPECT_EQ(composer->OnSend(2, mail, Poster()).outcome, MailSendResult::Outcome::kRefused);
  EXPECT_EQ(Texts().back(), "本文に送信できない文字があります：😀");
  EXPECT_EQ(shown_.back().icon, MessageIcon::kWarning);

  // Takes away the preselected Suzuki, leaving no recipient.
  composer->Recipients().SetSelected(1, false);
  EXPECT_EQ(composer->OnSend(2, MeetingMail(""), Poster()).outcome,
            MailSendResult::Outcome::kRefused);
  EXPECT_EQ(Texts().back(), "宛先が選択されていません。");

  // Even the counter files are absent, so an attempt that stops here uses up no number.
  EXPECT_EQ(ListFolder(Folder(1)), std::vector<std::string>{});
  EXPECT_EQ(ListFolder(Folder(2)), std::vector<std::string>{});
  EXPECT_TRUE(posted_.empty());
}

TEST_F(MailComposerTest, AConfidentialMailWithoutBodyGoesAfterItsQuestion) {
  const auto composer = Compose(0, 2);
  answers_ = {MessageAnswer::kOk};
  ComposedMail mail = MeetingMail("");
  mail.body = "";
  EXPECT_TRUE(composer->OnSend(3, mail, Poster()).CloseComposer());
  EXPECT_EQ(ReadBytes(File(2, "rcvlst.qor")),
            MailRecordBytes(3, 1, "Yamada", 1, 1, kMeetingCp932));
  // An empty body makes no rcv0001.txt, and without attachments there is no list file or
  // attachment counter.
  EXPECT_EQ(ListFolder(Folder(2)),
            (std::vector<std::string>{"mail.qor", "rcvlst.qor", "rcvnum.qor"}));
}

TEST_F(MailComposerTest, ARecipientWhoseFolderCannotBeWrittenIsNamedAndTheComposerStays) {
  // Putting a file where Sato's folder was makes that delivery fail; a folder that is merely
  // missing could be created again.
  rmdir(Folder(3).c_str());
  WriteBytes(Folder(3), "not a folder");
  const auto composer = Compose(0, 2);
  composer->Recipients().SetSelected(2, true);

  const MailSendResult result = composer->OnSend(2, MeetingMail(""), Poster());

  EXPECT_EQ(result.outcome, MailSendResult::Outcome::kIncomplete);
  EXPECT_FALSE(result.CloseComposer());
  // MailSend is off and the body is not empty, so this one box is the failure report and not a
  // question.
  ASSERT_EQ(shown_.size(), 1u);
  EXPECT_EQ(shown_[0].caption, "ＭＯＲＵＫＡ　メール送信");
  EXPECT_EQ(shown_[0].text, "メールを送信できなかった宛先があります。\nSato様：ユーザーフォルダがありません\n  " +
                                Folder(3) + "\n送信できた宛先は選択から外しました：\nSuzuki様");
  // Recipients already served lose their selection, so sending again from the same composer does
  // not give Suzuki the mail twice.
  EXPECT_EQ(Selection(composer->Recipients()), (std::vector<bool>{false, false, true}))
      << "a second send goes to Sato alone";
  // Suzuki has the mail; the sender keeps the copy of that one only.
  EXPECT_EQ(ReadBytes(File(2, "rcv0001.txt")), Shifted("Line one\r\n" + kLineTwoCp932));
  EXPECT_EQ(ReadBytes(File(1, "sndlst.qor")),
            MailRecordBytes(2, 2, "Suzuki", 1, 1, kMeetingCp932));
  // The notice still goes out, because the sent list gained Suzuki's record.
  EXPECT_EQ(posted_.size(), 1u);
}

TEST_F(MailComposerTest, ChoosingAGroupReplacesTheRecipients) {
  // Starts with Yamada selected, to show that choosing a group clears an earlier selection instead
  // of adding to it.
  const auto composer = Compose(0, 1);
  AddressBook book = composer->OpenAddressBook();
  ASSERT_TRUE(book.CreateGroup("営業", {GroupMember::FromUser(composer->Users().GetAt(1)),
                                       GroupMember::FromUser(composer->Users().GetAt(2))}));
  EXPECT_TRUE(test::Exists(File(1, "grp0001.lst")));
  // The list has to be loaded before a group can be picked by its position in it; the return value
  // is the number of groups.
  ASSERT_EQ(book.LoadGroupList(book.GroupListPath()), 1);
  ASSERT_TRUE(book.ReadSelectedGroupMembers(0));

  composer->ChooseGroupMembers(book.MemberNumbers());
  EXPECT_EQ(Selection(composer->Recipients()), (std::vector<bool>{false, true, true}));
  // The preselection holds user numbers 2 and 3, whereas the selection above goes by positions 1
  // and 2.
  EXPECT_EQ(composer->Preselection(), (std::vector<int32_t>{2, 3}));
}

}  // namespace
}  // namespace qor
