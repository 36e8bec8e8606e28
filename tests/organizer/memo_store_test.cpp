#include "organizer/memo/memo_store.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>

#include "framework/program_table.h"
#include "organizer/memo/memo_text_files.h"
#include "platform/network_folder.h"
#include "support/file_bytes.h"
#include "support/folder_snapshot.h"
#include "support/injected_fault.h"
#include "support/message_capture.h"
#include "support/japan_clock.h"
#include "support/temp_folder.h"

namespace qor {
namespace {

using test::TempFolder;

// The user's data folder and home while it lives.
class DataHome {
 public:
  // Both variables are set together because the data folder falls back to the home folder. The old
  // values are kept first, so that no test leaves its own behind.
  DataHome(const std::string& data, const std::string& home) {
    Save("XDG_DATA_HOME", data);
    Save("HOME", home);
  }
  ~DataHome() {
    for (const auto& [name, value] : saved_) {
      // A variable that did not exist before is removed again; setting it to an empty string would
      // not be the same state.
      value ? setenv(name.c_str(), value->c_str(), 1) : unsetenv(name.c_str());
    }
  }

 private:
  void Save(const std::string& name, const std::string& value) {
    const char* old = getenv(name.c_str());
    saved_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
    setenv(name.c_str(), value.c_str(), 1);
  }
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

// Short or foreign lines parse successfully too. Whether the arguments suffice for a connected
// store shows only in the place made from them.
MemoPlace PlaceOf(const std::string& line) {
  ConnectArgs args;
  EXPECT_TRUE(ParseConnectArgs(*FindProgram("QorMemo"), line, &args, "/opt/qor/bin"));
  return MemoPlace::FromConnectArgs(args);
}

TEST(MemoPlaceTest, OnlyACompleteQorConnectLineRunsTheStoreInTheUserFolder) {
  DataHome home("/home/yamada/data", "/home/yamada");
  struct PlaceCase {
    const char* line;
    bool own;
    const char* folder;
    const char* settings;
    const char* login;
  };
  // Folder, settings file and login name must all be given: the line that stops after the folder
  // still runs the store on its own. Connected, the settings file lies in the user's folder;
  // otherwise it is a bare name.
  const PlaceCase cases[] = {
      {"QorConnect 11 22 /net/012 qor.ini yamada", false, "/net/012", "/net/012/qor.ini", "yamada"},
      {"", true, "/home/yamada/data/moruka/memo", "QorMemo.ini", ""},
      {"QorConnect 11 22", true, "/home/yamada/data/moruka/memo", "QorMemo.ini", ""},
      {"QorConnect 11 22 /net/012", true, "/home/yamada/data/moruka/memo", "QorMemo.ini", ""},
      {"memo.txt", true, "/home/yamada/data/moruka/memo", "QorMemo.ini", ""},
  };
  for (const PlaceCase& c : cases) {
    SCOPED_TRACE(c.line);
    const MemoPlace place = PlaceOf(c.line);
    EXPECT_EQ(place.own, c.own);
    EXPECT_EQ(place.folder, c.folder);
    EXPECT_EQ(place.listPath, std::string(c.folder) + "/memolst.qor");
    EXPECT_EQ(place.settingsPath, c.settings);
    EXPECT_EQ(place.loginName, c.login);
  }
  // A relative data folder is ignored in favour of .local/share under the home folder. This object
  // goes before the outer one, so the variables are put back in reverse order.
  DataHome relative("data", "/home/sato");
  EXPECT_EQ(MemoPlace::StandaloneFolder(), "/home/sato/.local/share/moruka/memo");
}

// A store on its own in a fresh data folder.
struct OwnStore {
  // The members are built in the order declared: the folder, then the variables that point to it,
  // then the store, whose place reads them. Moving the store up would put its memos in the real
  // data folder.
  OwnStore() : home(data.Path(), data.Path()), store(PlaceOf("")) { EXPECT_EQ(store.Load(), 1); }
  TempFolder data;
  DataHome home;
  MemoStore store;
};

// A store connected to user folder 012 of a fresh network folder.
struct ConnectedStore {
  ConnectedStore()
      : folder(MakeFolder(net / "012")),
        store(PlaceOf("QorConnect 0 0 " + folder + " qor.ini yamada")) {
    EXPECT_EQ(store.Load(), 1);
  }
  static std::string MakeFolder(const std::string& path) {
    std::filesystem::create_directory(path);
    return path;
  }
  TempFolder net;
  std::string folder;
  MemoStore store;
};

TEST(MemoStoreTest, OnItsOwnEveryUpdateIsALevelToStepThrough) {
  test::JapanClock clock;
  OwnStore own;
  MemoStore& store = own.store;
  EXPECT_TRUE(std::filesystem::is_directory(own.data / "moruka/memo")) << "created at start";
  EXPECT_EQ(store.ColumnHeadings(),
            (std::vector<std::string>{"表題", "登録日時", "更新日時", "レベル", "分類"}));
  ASSERT_EQ(store.Register("予定", "1"), 1);
  store.SelectMemo(0);
  for (const char* text : {"2", "3", "4"}) ASSERT_TRUE(store.Update(text));

  store.SelectMemo(0);
  EXPECT_EQ(store.DisplayedLevel(), 4);
  EXPECT_EQ(store.LevelCount(), 4);
  EXPECT_EQ(store.LevelText(), "表示レベル： 4");
  EXPECT_EQ(store.CurrentText(), "4");
  EXPECT_FALSE(store.CanRaiseLevel());
  // The level column shows the number of levels padded to five digits. Both times are equal
  // because the test clock stands still.
  EXPECT_EQ(store.RowTexts(0), (std::vector<std::string>{"予定", "2025/04/01 09:15",
                                                         "2025/04/01 09:15", "00004", ""}));
  for (const char* text : {"3", "2", "1"}) {
    ASSERT_TRUE(store.CanLowerLevel());
    store.LowerLevel();
    EXPECT_EQ(store.CurrentText(), text);
  }
  EXPECT_EQ(store.LevelText(), "表示レベル： 1");
  EXPECT_FALSE(store.CanLowerLevel());
  store.RaiseLevel();
  EXPECT_EQ(store.CurrentText(), "2");

  // 新規 then メモの更新: an empty revision, shown as the latest.
  ASSERT_TRUE(store.Update(""));
  // Level 2 was on display, yet the new revision goes to the end as level 5 and the display jumps
  // there.
  EXPECT_EQ(store.DisplayedLevel(), 5);
  EXPECT_EQ(store.CurrentText(), "");
}

TEST(MemoStoreTest, ConnectedStoreHasThreeColumnsNoLevelsAndReplacesTheText) {
  test::JapanClock clock;
  ConnectedStore connected;
  MemoStore& store = connected.store;
  const TempFolder& net = connected.net;
  EXPECT_EQ(store.ColumnHeadings(), (std::vector<std::string>{"表題", "登録日時", "更新日時"}));
  ASSERT_EQ(store.Register("予定", "first"), 1);
  EXPECT_EQ(store.RowTexts(0), (std::vector<std::string>{"予定", "2025/04/01 09:15", ""}));
  store.SelectMemo(0);
  ASSERT_TRUE(store.Update("second"));
  EXPECT_EQ(store.LevelCount(), 1);
  EXPECT_FALSE(store.CanLowerLevel());
  EXPECT_FALSE(store.CanRaiseLevel());
  EXPECT_EQ(store.CurrentText(), "second");
  EXPECT_TRUE(std::filesystem::exists(net / "012/memolst.qor"));
  EXPECT_FALSE(std::filesystem::exists(net / "012/mem0001.lvl"));
}

// The user folder made a link to a colleague's folder: the connected store reads nothing
// from there and registers nothing (Register gives 0, which the window tells), and that
// folder keeps every name, byte and mode.
TEST(MemoStoreTest, AUserFolderThatIsALinkTakesNoMemo) {
  test::JapanClock clock;
  TempFolder net, outside;
  const std::string target = outside / "folder";
  test::WritePrivateFolder(target, {{"memolst.qor", std::string(128, 'x')},
                                    {"mem0001.txt", "private memo"},
                                    {"memnum.qor", std::string(4, '\0')}});
  const auto before = test::FolderSnapshot(outside.Path());
  std::filesystem::create_symlink(target, net / "012");
  SetNetworkFolder(net.Path());
  MemoStore store(PlaceOf("QorConnect 0 0 " + net / "012" + " qor.ini yamada"));
  store.Load();
  EXPECT_EQ(store.List().GetSize(), 0);
  EXPECT_EQ(store.Register("予定", "first"), 0);
  EXPECT_EQ(test::FolderSnapshot(outside.Path()), before);
  SetNetworkFolder("");
}

// A memo whose text cannot be written is not listed, on its own or connected, and a record
// that cannot be appended takes its text away again: a listed memo always has its text.
TEST(MemoStoreTest, AMemoIsListedOnlyOnceItsTextIsWritten) {
  test::JapanClock clock;
  OwnStore own;
  ConnectedStore connected;
  for (MemoStore* store : {&own.store, &connected.store}) {
    SCOPED_TRACE(store->Own() ? "own" : "connected");
    const std::string folder = store->Place().folder;
    for (const std::string& failing : {folder + "/mem0001.", store->Place().listPath}) {
      {
        test::InjectedFault fault(failing, test::FaultCall::kWrite, test::FaultError::kIo);
        EXPECT_EQ(store->Register("予定", "text"), 0);
      }
      EXPECT_EQ(store->List().GetSize(), 0);
      ASSERT_EQ(store->Load(), 1);
      EXPECT_EQ(store->List().GetSize(), 0);
      for (int number : {1, 2}) EXPECT_FALSE(MemoFilesPresent(folder, number)) << number;
    }
  }
}

// A connected update that cannot be written keeps the text the memo had.
TEST(MemoStoreTest, AConnectedUpdateThatFailsKeepsTheText) {
  test::JapanClock clock;
  ConnectedStore connected;
  MemoStore& store = connected.store;
  const TempFolder& net = connected.net;
  ASSERT_EQ(store.Register("予定", "first"), 1);
  const std::string text = TempFolder::Read(net / "012/mem0001.txt");
  store.SelectMemo(0);
  {
    test::InjectedFault fault(net / "012/mem0001.txt", test::FaultCall::kWrite,
                              test::FaultError::kNoSpace);
    EXPECT_FALSE(store.Update("second, longer"));
  }
  EXPECT_EQ(TempFolder::Read(net / "012/mem0001.txt"), text);
  EXPECT_EQ(test::ListFolder(net / "012"),
            (std::vector<std::string>{"mem0001.txt", "memolst.qor", "memonum.qor"}));
}

TEST(MemoStoreTest, RegisteringKeepsTheChosenMemoAndTheTextPaneShowsIt) {
  test::JapanClock clock;
  OwnStore own;
  MemoStore& store = own.store;
  EXPECT_FALSE(store.CanUpdate());
  EXPECT_FALSE(store.CanDelete());
  ASSERT_EQ(store.Register("a", "text a"), 1);
  EXPECT_EQ(store.CurrentMemo(), -1) << "the new memo is not chosen";
  EXPECT_EQ(store.CurrentText(), "") << "so the pane is emptied";

  store.SelectMemo(0);
  // The text passed in belongs to the new memo. The pane then goes back to the text of the memo
  // still chosen.
  ASSERT_EQ(store.Register("b", "text b"), 2);
  EXPECT_EQ(store.CurrentMemo(), 0);
  EXPECT_EQ(store.CurrentText(), "text a");
  EXPECT_EQ(store.List().GetSize(), 2);
  EXPECT_EQ(store.RowTexts(1)[0], "b");
  EXPECT_TRUE(store.CanUpdate());
}

TEST(MemoStoreTest, RenameWritesANonEmptyTitleCutTo50Bytes) {
  test::JapanClock clock;
  OwnStore own;
  MemoStore& store = own.store;
  ASSERT_EQ(store.Register("old", "x"), 1);
  EXPECT_FALSE(store.Rename(0, ""));
  EXPECT_EQ(store.RowTexts(0)[0], "old");
  ASSERT_TRUE(store.Rename(0, std::string(60, 'n')));
  EXPECT_EQ(store.RowTexts(0)[0], std::string(50, 'n'));
  // Loading again takes the title from the file, which shows that the cut title was written and
  // not just displayed.
  ASSERT_EQ(store.Load(), 1);
  EXPECT_EQ(store.List().GetAt(0).title, std::string(50, 'n'));
  EXPECT_EQ(store.List().GetAt(0).GetUpdateText(), "") << "a rename is no update";
}

TEST(MemoStoreTest, DeletingSelectedMemosAsksFirstThenLeavesNoMemoChosen) {
  test::JapanClock clock;
  OwnStore own;
  MemoStore& store = own.store;
  for (const char* title : {"one", "two", "three"}) ASSERT_NE(store.Register(title, title), 0);
  store.SelectMemo(2);

  std::vector<MessageRequest> asked;
  // The presenter holds the vector by reference, so it has to be taken out again before the vector
  // goes.
  SetMessagePresenter([&asked](const MessageRequest& request) {
    asked.push_back(request);
    return MessageAnswer::kNo;
  });
  EXPECT_FALSE(store.ConfirmAndDelete({0, 2}));
  EXPECT_EQ(store.List().GetSize(), 3);
  SetMessagePresenter(nullptr);
  // Two memos are to go, but the question comes once.
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].caption, "手帳箱");
  EXPECT_EQ(asked[0].text, "削除してもいいですか？");
  EXPECT_EQ(asked[0].buttons, MessageButtons::kYesNo);

  test::MessageCapture yes;
  ASSERT_TRUE(store.ConfirmAndDelete({0, 2}));
  // Rows 0 and 2 refer to the list as it was before the deletion. If row 2 were looked up after
  // row 0 had gone, "three" would have moved to row 1 and escaped.
  ASSERT_EQ(store.List().GetSize(), 1);
  EXPECT_EQ(store.List().GetAt(0).title, "two");
  EXPECT_EQ(store.CurrentMemo(), -1);
  EXPECT_EQ(store.CurrentText(), "");
  EXPECT_FALSE(store.CanLowerLevel());
  const std::string folder = store.Place().folder;
  for (int number : {1, 3}) EXPECT_FALSE(MemoFilesPresent(folder, number)) << number;
  EXPECT_TRUE(MemoFilesPresent(folder, 2));
}

}  // namespace
}  // namespace qor
