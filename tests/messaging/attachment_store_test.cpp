#include "messaging/common/attachment_store.h"

#include <sys/stat.h>

#include <filesystem>

#include <gtest/gtest.h>

#include "messaging/support/mail_bytes.h"
#include "messaging/support/mail_test_support.h"

namespace qor {
namespace {

using test::AttachmentBytes;
using test::CounterBytes;
using test::ListFolder;
using test::ReadBytes;
using test::TempFolder;
using test::WriteBytes;

// An attachment as chosen but not yet copied: storedPath is left unset, and the write has to work
// out the stored name itself.
AttachmentRecord Pending(const std::string& source, const std::string& title = "") {
  AttachmentRecord attachment;
  attachment.sourcePath = source;
  attachment.title = title;
  return attachment;
}

class AttachmentStoreTest : public ::testing::Test {
 protected:
  TempFolder sources_;
  TempFolder net_;
  // Built from net_, and list_ from this, so the order of these members matters.
  std::string folder_ = net_ / "002";
  std::string list_ = folder_ + "/fil0004.lst";

  void SetUp() override { mkdir(folder_.c_str(), 0755); }
};

TEST_F(AttachmentStoreTest, AnUnreadableSourceHasNoEntryButTakesItsNumber) {
  WriteBytes(sources_ / "a.txt", "first file\r\n");
  WriteBytes(sources_ / "c.dat", std::string("\0\1\2\3", 4));
  const std::vector<AttachmentRecord> attachments = {
      Pending(sources_ / "a.txt", "Minutes"), Pending(sources_ / "gone.doc", "Lost"),
      Pending(sources_ / "c.dat")};

  const AttachmentWriteResult result = WriteAttachmentList(attachments, list_);

  EXPECT_TRUE(result.listCreated);
  EXPECT_EQ(result.entries, 2);
  EXPECT_EQ(result.failedSources, std::vector<std::string>{sources_ / "gone.doc"});
  EXPECT_EQ(ReadBytes(list_),
            AttachmentBytes(sources_ / "a.txt", "Minutes", folder_ + "/att0001.txt") +
                AttachmentBytes(sources_ / "c.dat", "", folder_ + "/att0003.dat"));
  EXPECT_EQ(ReadBytes(folder_ + "/filnum.qor"), CounterBytes(3));
  EXPECT_EQ(ReadBytes(folder_ + "/att0001.txt"), "first file\r\n");
  EXPECT_EQ(ReadBytes(folder_ + "/att0003.dat"), std::string("\0\1\2\3", 4));
  EXPECT_EQ(ListFolder(folder_), (std::vector<std::string>{"att0001.txt", "att0003.dat",
                                                           "fil0004.lst", "filnum.qor"}));
}

TEST_F(AttachmentStoreTest, SameFileTwiceMakesTwoCopiesAndANameWithoutDotKeepsNone) {
  WriteBytes(sources_ / "Makefile", "all:\n");
  WriteBytes(folder_ + "/filnum.qor", CounterBytes(41));
  const AttachmentWriteResult result = WriteAttachmentList(
      {Pending(sources_ / "Makefile"), Pending(sources_ / "Makefile", "again")}, list_);
  EXPECT_TRUE(result.Complete());
  EXPECT_EQ(ReadBytes(list_),
            AttachmentBytes(sources_ / "Makefile", "", folder_ + "/att0042") +
                AttachmentBytes(sources_ / "Makefile", "again", folder_ + "/att0043"));
  EXPECT_EQ(ReadBytes(folder_ + "/att0042"), "all:\n");
  EXPECT_EQ(ReadBytes(folder_ + "/att0043"), "all:\n");
}

// A copy still kept under a number keeps it: the new copy takes the next free number.
TEST_F(AttachmentStoreTest, CopiesAreNeverExecutableAndNeverReplaceAKeptCopy) {
  WriteBytes(sources_ / "run.sh", "#!/bin/sh\n");
  chmod((sources_ / "run.sh").c_str(), 0755);
  WriteBytes(folder_ + "/att0001.sh", "older copy\n");
  // Only the full name counts as taken. Number 1 is passed over because att0001.sh exists, while
  // att0002.txt does not keep att0002.sh from being used.
  WriteBytes(folder_ + "/att0002.txt", "other extension");
  ASSERT_TRUE(WriteAttachmentList({Pending(sources_ / "run.sh")}, list_).Complete());
  EXPECT_EQ(ReadBytes(folder_ + "/att0001.sh"), "older copy\n");
  EXPECT_EQ(ReadBytes(folder_ + "/att0002.sh"), "#!/bin/sh\n");
  EXPECT_EQ(test::FileMode(folder_ + "/att0002.sh") & 0111, 0u);
  EXPECT_EQ(ReadBytes(folder_ + "/filnum.qor"), CounterBytes(2));
}

TEST_F(AttachmentStoreTest, AListThatCannotBeCreatedTakesNoNumberAndCopiesNothing) {
  WriteBytes(sources_ / "a.txt", "x");
  WriteBytes(net_ / "file", "not a folder");
  // A list path without a folder would put the list, counter and copies in the current one.
  const std::filesystem::path previous = std::filesystem::current_path();
  // Makes the bare file name resolve inside net_, where the folder listing below would show
  // anything written by mistake. The current folder belongs to the whole process, so it is put
  // back at the end.
  std::filesystem::current_path(net_.Path());
  for (const std::string& listPath : {net_ / "file/fil0001.lst", std::string("fil0001.lst")}) {
    SCOPED_TRACE(listPath);
    const AttachmentWriteResult result = WriteAttachmentList({Pending(sources_ / "a.txt")}, listPath);
    EXPECT_FALSE(result.listCreated);
    // The source itself is readable, but with no list it still counts as failed.
    EXPECT_EQ(result.failedSources, std::vector<std::string>{sources_ / "a.txt"});
    EXPECT_EQ(ListFolder(net_.Path()), (std::vector<std::string>{"002", "file"}));
  }
  std::filesystem::current_path(previous);
}

TEST_F(AttachmentStoreTest, ACounterYieldingZeroFailsThatAttachment) {
  WriteBytes(sources_ / "a.txt", "x");
  // A folder in the counter's place makes opening it fail whatever rights the user has. Zero then
  // means that no number was given, so no att0000 copy may appear.
  mkdir((folder_ + "/filnum.qor").c_str(), 0755);  // cannot be opened as a file
  const AttachmentWriteResult result = WriteAttachmentList({Pending(sources_ / "a.txt")}, list_);
  EXPECT_TRUE(result.listCreated);
  EXPECT_EQ(result.entries, 0);
  EXPECT_EQ(result.failedSources, std::vector<std::string>{sources_ / "a.txt"});
  EXPECT_FALSE(test::Exists(folder_ + "/att0000.txt"));
}

TEST(StoredCopyExtensionTest, KeepsOnlySafeCharactersOfTheSourceExtension) {
  const struct {
    const char* source;
    const char* extension;
  } cases[] = {
      {"/home/u/report.txt", ".txt"},
      {"C:\\Data\\Plan.XLS", ".XLS"},
      {"/home/u/archive.tar.gz", ".gz"},
      {"/home/u/Makefile", ""},
      {"/home/u/dir.d/README", ""},
      {"C:\\dir.x\\README", ""},
      {"/home/u/trailing.", ""},
      {"/home/u/a.my_ext-2", ".my_ext-2"},
      {"/home/u/a.sh;rm -rf", ".shrm-rf"},
      {"/home/u/a.$(id)", ".id"},
      {"/home/u/a.12345678901234567890", ".1234567890123456"},
      {"/home/u/a.日本語", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(StoredCopyExtension(c.source), c.extension) << c.source;
  }
  EXPECT_EQ(StoredCopyName(7, "/home/u/a.sh;x"), "att0007.shx");
  EXPECT_EQ(StoredCopyName(12, "/home/u/noext"), "att0012");
}

// A forward names the stored copies as its sources, an updated post keeps the sources its
// entries were written with; both read the bytes beside the list only.
TEST_F(AttachmentStoreTest, KeptAttachmentsAreReadBesideTheListWhateverPathTheListNames) {
  TempFolder elsewhere;
  WriteBytes(folder_ + "/x", "beside the list");
  WriteBytes(net_ / "x", "outside: parent folder");
  WriteBytes(elsewhere / "x", "outside: absolute path");
  WriteBytes(list_, AttachmentBytes("C:\\a.txt", "up", "../x") +
                        AttachmentBytes("C:\\b.txt", "", "..\\x") +
                        AttachmentBytes("C:\\c.txt", "abs", elsewhere / "x") +
                        AttachmentBytes(elsewhere / "x", "refused", ".."));
  AttachmentList stored;
  ASSERT_EQ(stored.LoadAttachmentList(list_), 4);
  const std::string beside = folder_ + "/x";
  const struct {
    KeptSource source;
    std::vector<std::string> sources;
    std::string folder;
  } cases[] = {
      {KeptSource::kStoredCopy, {beside, beside, beside, ""}, "003"},
      {KeptSource::kEntrySource, {"C:\\a.txt", "C:\\b.txt", "C:\\c.txt", elsewhere / "x"}, "004"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.folder);
    const std::vector<AttachmentRecord> kept = KeptAttachments(stored, c.source);
    ASSERT_EQ(kept.size(), 4u);
    for (size_t i = 0; i < kept.size(); ++i) EXPECT_EQ(kept[i].sourcePath, c.sources[i]) << i;
    EXPECT_EQ(kept[0].title, "up");
    EXPECT_EQ(kept[1].title, "C:\\b.txt");

    const std::string list = net_ / (c.folder + "/fil0001.lst");
    const AttachmentWriteResult result = WriteAttachmentList(kept, list);
    EXPECT_EQ(result.entries, 3);
    EXPECT_EQ(result.failedSources, std::vector<std::string>{c.sources[3]});
    AttachmentList written;
    ASSERT_EQ(written.LoadAttachmentList(list), 3);
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(written.GetAt(i).GetSourcePath(), c.sources[i]);
      EXPECT_EQ(ReadBytes(written.StoredCopyPath(i)), "beside the list") << i;
    }
  }
}

}  // namespace
}  // namespace qor
