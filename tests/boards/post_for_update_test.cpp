// The post entry's loading of the post it updates.
#include <gtest/gtest.h>

#include "boards/bbs/post_for_update.h"
#include "boards/support/post_bytes.h"
#include "platform/cp932_codec.h"
#include "support/message_capture.h"
#include "support/record_bytes.h"
#include "support/temp_folder.h"

namespace qor {
namespace {

using test::Bytes;
using test::Le16;

std::string Sjis(const std::string& utf8) { return Cp932Codec::Encode(utf8).value(); }

std::string Post(int number, int type, std::initializer_list<int> expiry = {0, 0, 0, 0, 0, 0}) {
  std::string post = test::PostBytes(number, 1, {30, 15, 9, 1, 2, 125, 6, 59, 0}, Sjis("予定"), type);
  return post.replace(170, 12, Le16(expiry));
}

std::string Attachment(const std::string& source, const std::string& title, const std::string& stored) {
  return Bytes(1024, {{1, Sjis(source)}, {261, Sjis(title)}, {312, stored}});
}

TEST(PostForUpdateTest, TheFormTakesTheRecordBodyAndAttachments) {
  test::TempFolder board;
  board.Write("bbslst.qor", Post(3, 2) + Post(4, 3, {0, 0, 0, 30, 3, 2025}));
  board.Write("bbs0004.txt", test::ShiftedBytes(Sjis("本文\r\n以上")));
  board.Write("fil0004.lst", Attachment("C:\\a\\表.xls", "表", "C:\\net\\att0007.xls") +
                                 Attachment("C:\\a\\b.txt", "", "att0008.txt"));
  PostForUpdate post;
  ASSERT_EQ(LoadPostForUpdate(board.Path(), 4, &post), RecordLookup::kFound);
  EXPECT_EQ(post.record.numberB, 4);
  EXPECT_EQ(post.record.recordOffset, 256);
  EXPECT_EQ(post.record.title, "予定");
  EXPECT_EQ((std::vector<std::string>{post.year, post.month, post.day}), (std::vector<std::string>{"2025", "4", "30"}));
  EXPECT_TRUE(post.important);
  EXPECT_EQ(post.body, "本文\n以上");
  ASSERT_EQ(post.attachments.size(), 2u);
  EXPECT_EQ(post.attachments[0].sourcePath, "C:\\a\\表.xls");
  EXPECT_EQ(post.attachments[0].title, "表");
  EXPECT_EQ(post.attachments[1].title, "C:\\a\\b.txt");
  EXPECT_EQ(post.attachments[1].storedPath, "");
  EXPECT_EQ(post.stored.StoredCopyPath(0), board / "att0007.xls");

  // A post without expiry, body or attachments.
  ASSERT_EQ(LoadPostForUpdate(board.Path(), 3, &post), RecordLookup::kFound);
  EXPECT_EQ(post.year + post.month + post.day + post.body, "");
  EXPECT_FALSE(post.important);
  EXPECT_TRUE(post.attachments.empty());
}

TEST(PostForUpdateTest, AGonePostOrABadListLeavesTheFormEmpty) {
  test::TempFolder board;
  board.Write("bbslst.qor", Post(3, 2));
  PostForUpdate post;
  EXPECT_EQ(LoadPostForUpdate(board.Path(), 9, &post), RecordLookup::kMissing);
  EXPECT_EQ(post.record.numberB, 0);
  EXPECT_EQ(LoadPostForUpdate(board / "none", 3, &post), RecordLookup::kMissing);

  board.Write("bbslst.qor", Post(3, 2) + "x");
  test::MessageCapture boxes;
  EXPECT_EQ(LoadPostForUpdate(board.Path(), 3, &post), RecordLookup::kBadFormat);
  EXPECT_EQ(boxes.Texts(), std::vector<std::string>{(board / "bbslst.qor") + "ファイルの形式が違います"});
  EXPECT_EQ(post.record.numberB, 0);
}

}  // namespace
}  // namespace qor
