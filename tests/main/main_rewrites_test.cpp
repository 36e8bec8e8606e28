// The main program's whole-file rewrites under a full disk or a failing one: the launcher
// files, the own whereabouts, the displayed users and the personal destinations keep their
// old bytes and no temporary file stays.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "main/destination_lists.h"
#include "main/displayed_users.h"
#include "main/launcher_entry_list.h"
#include "framework/whereabouts_record.h"
#include "platform/network_folder.h"
#include "platform/paths.h"
#include "support/file_bytes.h"
#include "support/injected_fault.h"
#include "support/message_capture.h"
#include "support/qt_test_app.h"
#include "support/temp_folder.h"
#include "support/user_records.h"

namespace {

using namespace qor::test;
namespace fs = std::filesystem;

// Each row pairs a file with valid old content and a load-then-save through the class that owns
// it. The loop runs that rewrite once unhindered, then once with writes to the row's path failing
// for lack of space.
TEST(MainRewritesTest, EveryRewriterOfTheMainProgramKeepsTheOldFileWhenAWriteFails) {
  App();
  TempFolder root;
  const std::string net = root / "net";
  const std::string user = net + "/001";
  fs::create_directories(user);
  qor::SetNetworkFolder(net + "/");
  WriteBytes(net + "/regist.qor",
             PackedUser(1, "山田", "yamada") + PackedUser(2, "鈴木", "suzuki"));
  const std::string program = root / "bin";
  fs::create_directories(program);

  // Written before the table is built, because the whereabouts row takes its old bytes from this
  // file.
  qor::WhereaboutsRecord earlier;
  earlier.path = user + "/bord.qor";
  earlier.destination = "会議";
  ASSERT_TRUE(earlier.WriteWhereabouts());

  const struct Case {
    const char* what;
    std::string path;
    std::string oldBytes;
    // True only when both the load and the save succeed, so false alone does not tell which of
    // them failed.
    std::function<bool()> rewrite;
  } cases[] = {
      {"launcher menu", program + "/menu.qor", std::string(8, '\0') + std::string("\0\0", 2),
       [&] {
         qor::LauncherEntryList list;
         return list.LoadLauncherMenu(program) == 1 && list.SaveLauncherMenu();
       }},
      {"launcher programs", program + "/program.qor",
       std::string("\1\0\1\0\2\0\2\0\0\0", 10) + "x" + std::string(501, '\0'),
       [&] {
         // Same steps as the row above; only the path differs, so the fault strikes program.qor
         // instead of menu.qor.
         qor::LauncherEntryList list;
         return list.LoadLauncherMenu(program) == 1 && list.SaveLauncherMenu();
       }},
      {"own whereabouts", earlier.path, ReadBytes(earlier.path),
       [&] {
         qor::WhereaboutsRecord record;
         return record.ReadWhereabouts(earlier.path) && record.WriteWhereabouts();
       }},
      {"displayed users", user + "/regist.qor", PackedUser(2, "鈴木", "suzuki"),
       [&] {
         qor::DisplayedUsers users;
         users.Load(net, "001");
         return users.Save();
       }},
      {"personal destinations", user + "/dest.qor", "\x89\xEF\x8B\x63\r\n",  // 会議
       [&] {
         qor::DestinationLists lists;
         lists.Load(net, "001");
         // The added entry makes the new content differ from the old, so a save that got through
         // would show in the byte comparison.
         lists.Add("出張");
         return lists.Save();
       }},
  };
  MessageCapture boxes;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const Case& each : cases) WriteBytes(each.path, each.oldBytes);
    // Shows that the old bytes load and save normally, so the false expected below comes from the
    // fault and not from a bad fixture.
    ASSERT_TRUE(c.rewrite()) << "the rewrite works without the fault";
    // The run above really saved: dest.qor, for one, has gained 出張. All files go back to their old
    // bytes before the faulted run.
    for (const Case& each : cases) WriteBytes(each.path, each.oldBytes);
    // Taken after the files are restored, so a leftover temporary file would appear as an extra
    // name.
    const std::vector<std::string> before = ListFolder(qor::FolderOf(c.path));
    {
      InjectedFault fault(c.path, FaultCall::kWrite, FaultError::kNoSpace);
      EXPECT_FALSE(c.rewrite());
    }
    EXPECT_EQ(ReadBytes(c.path), c.oldBytes);
    EXPECT_EQ(ListFolder(qor::FolderOf(c.path)), before);
  }
  qor::SetNetworkFolder("");
}

}  // namespace
