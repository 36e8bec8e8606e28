/*
 * Tests the text files that keep one entry per line, the caller list shown from such a file, and
 * the button states of the memo form. Entries are UTF-8 in memory and CP932 with CR LF on disk, so
 * the tests compare strings on one side and raw bytes on the other. CallerList needs Load before
 * its entries reflect the file; Register and Delete then change the entries and the file together.
 * TelMemoButtons is driven by a chain of notifications whose order matters.
 */
#include "messaging/telmemo/common/text_line_list.h"

#include <functional>

#include <gtest/gtest.h>

#include "messaging/cp932_texts.h"
#include "messaging/support/mail_test_support.h"
#include "messaging/telmemo/common/caller_list.h"
#include "messaging/telmemo/common/tel_memo_buttons.h"

namespace qor {
namespace {

using test::Exists;
using test::ReadBytes;
using test::TempFolder;
using test::WriteBytes;

using test::cp932::kEigyo;
using test::cp932::kKeiri;
using test::cp932::kSomu;
using test::cp932::kUketsuke;

TEST(TextLineListTest, LoadGivesTheLinesInFileOrder) {
  TempFolder folder;
  struct Case {
    std::string bytes;
    std::vector<std::string> entries;
  } cases[] = {
      {kKeiri + "\r\n" + kUketsuke + "\r\n", {"経理", "受付"}},
      {kKeiri + "\r\n\r\n" + kKeiri, {"経理", "", "経理"}},  // empty and repeated entries
      {"", {}},
  };
  // A closing CR LF adds no empty entry and a last line without one still counts, so "経理", an
  // empty line and "経理" give three entries. An empty file gives none.
  for (const Case& c : cases) {
    WriteBytes(folder / "telfrom.qor", c.bytes);
    EXPECT_EQ(TextLineList::LoadTextLineList(folder / "telfrom.qor"), c.entries);
  }
  // A missing file loads like an empty one; the result does not tell them apart.
  EXPECT_TRUE(TextLineList::LoadTextLineList(folder / "missing.qor").empty());
}

TEST(TextLineListTest, PrependPutsTheEntryFirstAndKeepsBackupAndTemporaryFile) {
  TempFolder folder;
  const std::string list = folder / "telfrom.qor";
  WriteBytes(list, kKeiri + "\r\n" + kUketsuke + "\r\n");
  // Afterwards the .sav file holds the bytes from before the change, and the .tmp file stays
  // behind with the new ones.
  ASSERT_TRUE(TextLineList::PrependTextLine(list, "営業"));
  EXPECT_EQ(ReadBytes(list), kEigyo + "\r\n" + kKeiri + "\r\n" + kUketsuke + "\r\n");
  EXPECT_EQ(ReadBytes(folder / "telfrom.sav"), kKeiri + "\r\n" + kUketsuke + "\r\n");
  EXPECT_EQ(ReadBytes(folder / "telfrom.tmp"), ReadBytes(list));

  // A missing list becomes the one entry; there is nothing to back up.
  const std::string dest = folder / "dest.qor";
  ASSERT_TRUE(TextLineList::PrependTextLine(dest, "受付"));
  EXPECT_EQ(ReadBytes(dest), kUketsuke + "\r\n");
  EXPECT_FALSE(Exists(folder / "dest.sav"));
}

TEST(TextLineListTest, PrependLeavesTheListAsItWasWhenItCannotBeDone) {
  TempFolder folder;
  const std::string list = folder / "telfrom.qor";
  const std::string before = kKeiri + "\r\n";
  WriteBytes(list, before);
  // Stored as it is, this text would come back as two entries on the next load.
  EXPECT_FALSE(TextLineList::PrependTextLine(list, "営業\r\n受付")) << "a line break";
  EXPECT_FALSE(TextLineList::PrependTextLine(list, "\xf0\x9f\x98\x80")) << "no CP932 form";
  // Both refusals come before any backup or temporary file is made.
  EXPECT_EQ(test::ListFolder(folder.Path()), std::vector<std::string>{"telfrom.qor"});

  // Another program holds the list for all the retries: its entries are not dropped.
  bool held = false;
  auto holder = test::HoldFile(list, 0x12, &held);
  // Without the lock in place the call below could succeed and the test would prove nothing.
  ASSERT_TRUE(held);
  EXPECT_FALSE(TextLineList::PrependTextLine(list, "営業"));
  // The holder is ended before the list is read back, and its exit code must be 0.
  holder->CloseStdin();
  EXPECT_EQ(holder->Wait(), 0);
  EXPECT_EQ(ReadBytes(list), before);
}

TEST(TextLineListTest, WriteReplacesTheFileByTheEntriesInOrder) {
  TempFolder folder;
  const std::string list = folder / "dest.qor";
  WriteBytes(list, "old\r\nlines\r\nthree\r\n");
  ASSERT_TRUE(TextLineList::WriteTextLineList(list, {"受付", "総務"}));
  EXPECT_EQ(ReadBytes(list), kUketsuke + "\r\n" + kSomu + "\r\n");
  // The first entry is fine and the second is not, yet the old content stays: entries are checked
  // before the file is touched.
  EXPECT_FALSE(TextLineList::WriteTextLineList(list, {"a", "b\nc"}));
  EXPECT_EQ(ReadBytes(list), kUketsuke + "\r\n" + kSomu + "\r\n") << "nothing written";
  // No entries leave an empty file and count as success; the file is not removed.
  ASSERT_TRUE(TextLineList::WriteTextLineList(list, {}));
  EXPECT_EQ(ReadBytes(list), "");
}

TEST(CallerListTest, RegisteredCallersStandNewestFirstAheadOfTheSortedList) {
  TempFolder folder;
  const std::string path = folder / "telfrom.qor";
  CallerList callers(path);
  callers.Load();
  // Each caller goes in front of those before it, so 営業, registered last, stands first in memory
  // and on disk.
  for (const char* caller : {"総務", "経理", "営業"}) EXPECT_TRUE(callers.Register(caller));
  EXPECT_EQ(ReadBytes(path), kEigyo + "\r\n" + kKeiri + "\r\n" + kSomu + "\r\n");
  EXPECT_EQ(callers.Entries(), (std::vector<std::string>{"営業", "経理", "総務"}));
  EXPECT_FALSE(callers.Register("")) << "an empty caller is no entry";

  // Loaded again, the list is sorted in CP932 byte order: 営業 89, 経理 8c, 総務 91.
  WriteBytes(path, kSomu + "\r\n" + kEigyo + "\r\n" + kKeiri + "\r\n");
  // Load replaces the entries in memory and sorts them there. The order in the file is a different
  // one until something rewrites it.
  callers.Load();
  EXPECT_EQ(callers.Entries(), (std::vector<std::string>{"営業", "経理", "総務"}));
  EXPECT_TRUE(callers.Register("受付"));
  // A new caller goes to the front and is not sorted in until the list is loaded again.
  EXPECT_EQ(callers.IndexOf("受付"), 0);
  EXPECT_TRUE(callers.IsEntry("経理"));
  // Just a whole entry matches; the beginning of one does not.
  EXPECT_FALSE(callers.IsEntry("経"));

  // 削除 rewrites the file in the order of the list, without the chosen one.
  ASSERT_TRUE(callers.Delete(callers.IndexOf("経理")));
  EXPECT_EQ(ReadBytes(path), kUketsuke + "\r\n" + kEigyo + "\r\n" + kSomu + "\r\n");
  EXPECT_EQ(callers.Entries(), (std::vector<std::string>{"受付", "営業", "総務"}));
  // True here does not mean that an entry was removed.
  EXPECT_TRUE(callers.Delete(-1)) << "none chosen: nothing changes";
  EXPECT_EQ(callers.Entries().size(), 3u);
}

TEST(CallerListTest, CallerTextIsCutToTheTitleField) {
  TempFolder folder;
  CallerList callers(folder / "telfrom.qor");
  // The limit is 50 bytes in CP932. With 26 single-byte letters, 24 bytes are left, exactly 12
  // kana of two bytes, so the cut falls between characters.
  const std::string longName(26, 'x');
  ASSERT_TRUE(callers.Register(longName + "あいうえおかきくけこああ"));  // 26 + 24 bytes
  EXPECT_EQ(callers.Entries()[0], longName + "あいうえおかきくけこああ");
  // One kana more makes 52 bytes and is dropped, while the call still succeeds. In UTF-8 even the
  // text that fits has 26 + 36 = 62 bytes, so the length is not measured there.
  ASSERT_TRUE(callers.Register(longName + "あいうえおかきくけこあああ"));  // 52 bytes
  EXPECT_EQ(callers.Entries()[0], longName + "あいうえおかきくけこああ");
}

TEST(TelMemoButtonsTest, EachNotificationEnablesWhatTheFormSays) {
  TelMemoButtons buttons;
  EXPECT_FALSE(buttons.send || buttons.registerCaller || buttons.deleteCaller);
  // The rows run on one TelMemoButtons, so a row cannot be moved without thought. Going back to 0
  // recipients in the third row leaves send enabled, while an emptied caller in the fifth turns
  // all three off even with a recipient selected.
  struct Step {
    std::function<void(TelMemoButtons&)> notify;
    bool send, registerCaller, deleteCaller;
  } steps[] = {
      {[](TelMemoButtons& b) { b.OnCallerEdited("総", false, 0); }, false, true, false},
      {[](TelMemoButtons& b) { b.OnRecipientsChanged(1, "総"); }, true, true, false},
      {[](TelMemoButtons& b) { b.OnRecipientsChanged(0, "総"); }, true, true, false},
      {[](TelMemoButtons& b) { b.OnCallerEdited("総務", true, 1); }, true, false, true},
      {[](TelMemoButtons& b) { b.OnCallerEdited("", false, 1); }, false, false, false},
      // Choosing a caller enables 送信 even with no recipient selected.
      {[](TelMemoButtons& b) { b.OnCallerChosen(); }, true, false, true},
      {[](TelMemoButtons& b) { b.OnCallerDeleted(); }, true, true, false},
      {[](TelMemoButtons& b) { b.OnCallerRegistered(); }, true, false, true},
  };
  // Counts from 0 and names the failing row in the messages.
  int index = 0;
  for (const Step& step : steps) {
    step.notify(buttons);
    EXPECT_EQ(buttons.send, step.send) << "step " << index;
    EXPECT_EQ(buttons.registerCaller, step.registerCaller) << "step " << index;
    EXPECT_EQ(buttons.deleteCaller, step.deleteCaller) << "step " << index;
    ++index;
  }
}

}  // namespace
}  // namespace qor
