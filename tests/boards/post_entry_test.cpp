// The post entry's loading of the post it updates, as its form shows it.
#include <gtest/gtest.h>

#include <filesystem>

#include "boards/bbs/post_entry.h"
#include "boards/support/post_bytes.h"
#include "platform/cp932_codec.h"
#include "support/file_bytes.h"
#include "support/message_capture.h"
#include "support/record_bytes.h"
#include "support/temp_folder.h"

namespace qor {
namespace {

using test::Bytes;
using test::Le16;
using test::WriteBytes;

std::string Sjis(const std::string& utf8) { return Cp932Codec::Encode(utf8).value(); }

// The expiry is six 16-bit numbers: second, minute, hour, day, month counted from 0, full year.
// {0, 0, 0, 30, 3, 2025} is therefore 30 April 2025, and the default of all zeros is a post
// without expiry.
std::string Post(int number, int type, std::initializer_list<int> expiry = {0, 0, 0, 0, 0, 0}) {
  std::string post = test::PostBytes(number, 1, {30, 15, 9, 1, 2, 125, 6, 59, 0}, Sjis("予定"), type);
  // Six numbers of two bytes fill exactly the 12 bytes replaced, so the record keeps its length.
  return post.replace(170, 12, Le16(expiry));
}

// The stored name goes in without conversion, so callers pass it in plain ASCII.
std::string Attachment(const std::string& source, const std::string& title, const std::string& stored) {
  return Bytes(1024, {{1, Sjis(source)}, {261, Sjis(title)}, {312, stored}});
}

// The entry updating a post of board 5 below the board root.
PostEntry UpdateEntry(const std::string& root, int number) {
  ConnectArgs args;
  args.boardFolder = root;
  args.boardNumber = 5;
  // Post mode 1 is an update, which makes postNumber the post to load.
  args.postMode = 1;
  args.postNumber = number;
  return PostEntry(args, UserRecord{});
}

class PostEntryTest : public ::testing::Test {
 protected:
  PostEntryTest() { std::filesystem::create_directories(board_); }

  test::TempFolder root_;
  // Built from root_, so it has to stay declared after it.
  const std::string board_ = root_ / "005";
};

TEST_F(PostEntryTest, TheFormTakesTheRecordBodyAndTheKeptAttachments) {
  // Post 4 is the second record, so the entry must find it by number and not by position. Its type
  // 3 sets the importance tick, which type 2 of post 3 leaves off.
  WriteBytes(board_ + "/bbslst.qor", Post(3, 2) + Post(4, 3, {0, 0, 0, 30, 3, 2025}));
  WriteBytes(board_ + "/bbs0004.txt", test::ShiftedBytes(Sjis("本文\r\n以上")));
  // In CP932 the second byte of 表 equals a backslash, so source and title survive only if the text
  // is not cut bytewise. The stored name of the first entry is a full path into another folder,
  // and only its file name counts.
  WriteBytes(board_ + "/fil0004.lst", Attachment("C:\\a\\表.xls", "表", "C:\\net\\att0007.xls") +
                                          Attachment("C:\\a\\b.txt", "", "att0008.txt"));
  PostEntry entry = UpdateEntry(root_.Path(), 4);
  entry.InitialUpdate();
  const PostForm& form = entry.Form();
  EXPECT_EQ(entry.BoardFolder(), board_ + "/");
  EXPECT_EQ(form.title, "予定");
  EXPECT_EQ((std::vector<std::string>{form.year, form.month, form.day}),
            (std::vector<std::string>{"2025", "4", "30"}));
  EXPECT_TRUE(form.important);
  EXPECT_EQ(form.body, "本文\n以上");
  // The update keeps its attachments' sources, and copies them from the stored copies beside
  // the list, never from the sources, which may be gone.
  ASSERT_EQ(form.attachments.size(), 2u);
  EXPECT_EQ(form.attachments[0].sourcePath, "C:\\a\\表.xls");
  EXPECT_EQ(form.attachments[0].keptCopy, board_ + "/att0007.xls");
  EXPECT_EQ(form.attachments[0].title, "表");
  EXPECT_EQ(form.attachments[1].sourcePath, "C:\\a\\b.txt");
  EXPECT_EQ(form.attachments[1].keptCopy, board_ + "/att0008.txt");
  // An entry with an empty title shows its source path instead.
  EXPECT_EQ(form.attachments[1].title, "C:\\a\\b.txt");

  // A post without expiry, body or attachments.
  PostEntry plain = UpdateEntry(root_.Path(), 3);
  plain.InitialUpdate();
  EXPECT_EQ(plain.Form().year + plain.Form().month + plain.Form().day + plain.Form().body, "");
  EXPECT_FALSE(plain.Form().important);
  EXPECT_TRUE(plain.Form().attachments.empty());
}

TEST_F(PostEntryTest, AGonePostOrABadListLeavesTheFormEmpty) {
  WriteBytes(board_ + "/bbslst.qor", Post(3, 2));
  PostEntry gone = UpdateEntry(root_.Path(), 9);
  gone.InitialUpdate();
  EXPECT_FALSE(gone.LoadPostForUpdate());
  EXPECT_EQ(gone.Form().title, "");
  PostEntry nowhere = UpdateEntry(root_ / "none", 3);
  nowhere.InitialUpdate();
  EXPECT_EQ(nowhere.Form().title, "");

  // One byte past the last whole record spoils the list: even post 3, intact in front of it, is
  // not loaded.
  WriteBytes(board_ + "/bbslst.qor", Post(3, 2) + "x");
  test::MessageCapture boxes;
  PostEntry bad = UpdateEntry(root_.Path(), 3);
  bad.InitialUpdate();
  EXPECT_EQ(bad.Form().title, "");
  EXPECT_EQ(boxes.Texts(), std::vector<std::string>{board_ + "/bbslst.qor" + "ファイルの形式が違います"});
}

}  // namespace
}  // namespace qor
