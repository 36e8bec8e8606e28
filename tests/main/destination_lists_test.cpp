// The editable list boxes of the main program: moving and deleting rows, the board's
// displayed users in regist.qor of the user folder and the destination registration.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>

#include <filesystem>

#include "main/displayed_users.h"
#include "main/editable_row_model.h"
#include "main/widgets/destination_dialog.h"
#include "platform/network_folder.h"
#include "main/support/scoped_pc.h"
#include "support/control_lookup.h"
#include "support/file_bytes.h"
#include "support/message_capture.h"
#include "support/qt_test_app.h"
#include "support/temp_folder.h"
#include "support/user_records.h"

namespace {

using namespace qor::test;
namespace fs = std::filesystem;
using qor::EditableRowModel;

std::vector<std::string> Texts(const EditableRowModel& rows) {
  std::vector<std::string> texts;
  for (const auto& row : rows.Rows()) texts.push_back(row.text.toStdString());
  return texts;
}

EditableRowModel& Fill(EditableRowModel& rows, std::initializer_list<const char*> texts) {
  int data = 0;
  for (const char* text : texts) rows.AddRow(QString::fromUtf8(text), data++);
  return rows;
}

TEST(EditableRowModelTest, MovesWrapAroundAndNeedExactlyOneSelectedRow) {
  App();
  struct Case {
    std::vector<int> selected;
    bool up;
    int result;
    std::vector<std::string> order;
    const char* message;  // nullptr: none
  };
  const Case cases[] = {
      {{0}, true, 4, {"b", "c", "d", "e", "a"}, nullptr},
      {{4}, false, 0, {"e", "a", "b", "c", "d"}, nullptr},
      {{2}, true, 1, {"a", "c", "b", "d", "e"}, nullptr},
      {{2}, false, 3, {"a", "b", "d", "c", "e"}, nullptr},
      {{1, 3}, true, -1, {"a", "b", "c", "d", "e"}, "複数選択はできません"},
      {{}, false, -1, {"a", "b", "c", "d", "e"}, "選択されてません"},
  };
  for (const Case& c : cases) {
    MessageCapture boxes;
    EditableRowModel rows;
    Fill(rows, {"a", "b", "c", "d", "e"});
    for (int row : c.selected) rows.SelectRow(row);
    EXPECT_EQ(c.up ? rows.MoveSelectedItemUp() : rows.MoveSelectedItemDown(), c.result);
    EXPECT_EQ(Texts(rows), c.order);
    if (c.message) {
      ASSERT_EQ(boxes.Shown().size(), 1u);
      EXPECT_EQ(boxes.Shown()[0].caption, "ＭＯＲＵＫＡ");
      EXPECT_EQ(boxes.Shown()[0].text, c.message);
    } else {
      EXPECT_TRUE(boxes.Shown().empty());
      // The moved row keeps its number and stays selected.
      EXPECT_EQ(rows.SelectedRows(), std::vector<int>{c.result});
      EXPECT_EQ(rows.Rows()[static_cast<size_t>(c.result)].data, c.selected[0]);
    }
  }
}

TEST(EditableRowModelTest, SelectedRowsGoToTheEndOfTheOtherListInRowOrder) {
  App();
  EditableRowModel from, to;
  Fill(from, {"a", "b", "c", "d"});
  Fill(to, {"x"});
  from.SelectRow(3);
  from.SelectRow(1);
  from.MoveSelectedItems(to);
  EXPECT_EQ(Texts(from), (std::vector<std::string>{"a", "c"}));
  EXPECT_EQ(Texts(to), (std::vector<std::string>{"x", "b", "d"}));
  EXPECT_EQ(to.Rows()[2].data, 3);
  from.SelectRow(0);
  from.SelectRow(1);
  EXPECT_EQ(from.DeleteSelectedItems(), 2);
  EXPECT_EQ(from.rowCount(), 0);
}

class DestinationListsTest : public ::testing::Test {
 protected:
  DestinationListsTest() : pc(root.Path()) {
    App();
    net = root / "net";
    fs::create_directories(net + "/001");
    WriteBytes(net + "/regist.qor", PackedUser(1, "山田", "yamada") + PackedUser(2, "鈴木", "suzuki") +
                                        PackedUser(3, "佐藤", "sato") + PackedUser(4, "田中", "tanaka"));
  }
  TempFolder root;
  ScopedPc pc;
  std::string net;
};

TEST_F(DestinationListsTest, DisplayedUsersKeepTheBoardOrderAndDropUnregisteredUsers) {
  // Shown: 佐藤, a user who is no longer registered, 山田.
  WriteBytes(net + "/001/regist.qor", PackedUser(3, "佐藤", "sato") + PackedUser(9, "退職", "gone") +
                                          PackedUser(1, "山田", "yamada"));
  qor::DisplayedUsers users;
  users.Load(net, "001");
  EXPECT_EQ(Texts(users.Registered()), (std::vector<std::string>{"鈴木", "田中"}));
  EXPECT_EQ(Texts(users.Shown()), (std::vector<std::string>{"佐藤", "山田"}));

  // 佐藤 back with ＜＜ goes to the end of 登録者一覧; 田中 joins 表示一覧 and moves to the top.
  users.Shown().SelectRow(0);
  users.Shown().MoveSelectedItems(users.Registered());
  EXPECT_EQ(Texts(users.Registered()), (std::vector<std::string>{"鈴木", "田中", "佐藤"}));
  users.Registered().SelectRow(1);
  users.Registered().MoveSelectedItems(users.Shown());
  users.Shown().SelectRow(1);
  users.Shown().MoveSelectedItemUp();
  ASSERT_TRUE(users.Save());
  EXPECT_EQ(ReadBytes(net + "/001/regist.qor"), PackedUser(4, "田中", "tanaka") + PackedUser(1, "山田", "yamada"));

  // Opened again, 登録者一覧 is in directory order.
  qor::DisplayedUsers again;
  again.Load(net, "001");
  EXPECT_EQ(Texts(again.Registered()), (std::vector<std::string>{"鈴木", "佐藤"}));
  EXPECT_EQ(Texts(again.Shown()), (std::vector<std::string>{"田中", "山田"}));

  // Nobody shown: an empty file; a missing file: nobody shown.
  again.Shown().SelectRow(0);
  again.Shown().SelectRow(1);
  again.Shown().DeleteSelectedItems();
  ASSERT_TRUE(again.Save());
  EXPECT_TRUE(Exists(net + "/001/regist.qor"));
  EXPECT_EQ(ReadBytes(net + "/001/regist.qor"), "");
  fs::remove(net + "/001/regist.qor");
  again.Load(net, "001");
  EXPECT_EQ(again.Shown().rowCount(), 0);
  EXPECT_EQ(again.Registered().rowCount(), 4);
}

// A displayed-user file edited from outside that names a user twice shows the user once,
// in its first place, and keeps everyone at OK.
TEST_F(DestinationListsTest, AUserNamedTwiceIsShownOnceAndTheRestKept) {
  WriteBytes(net + "/001/regist.qor", PackedUser(3, "佐藤", "sato") + PackedUser(1, "山田", "yamada") +
                                          PackedUser(3, "佐藤", "sato") + PackedUser(2, "鈴木", "suzuki"));
  qor::DisplayedUsers users;
  users.Load(net, "001");
  EXPECT_EQ(Texts(users.Registered()), (std::vector<std::string>{"田中"}));
  EXPECT_EQ(Texts(users.Shown()), (std::vector<std::string>{"佐藤", "山田", "鈴木"}));
  ASSERT_TRUE(users.Save());
  EXPECT_EQ(ReadBytes(net + "/001/regist.qor"), PackedUser(3, "佐藤", "sato") + PackedUser(1, "山田", "yamada") +
                                                    PackedUser(2, "鈴木", "suzuki"));
}

// A user directory of the wrong length is told and shows nobody; OK then keeps the board's
// users instead of writing the empty list.
TEST_F(DestinationListsTest, AnUnreadableUserDirectoryLeavesTheDisplayedUsersAlone) {
  const std::string shown = PackedUser(3, "佐藤", "sato") + PackedUser(1, "山田", "yamada");
  WriteBytes(net + "/001/regist.qor", shown);
  WriteBytes(net + "/regist.qor", ReadBytes(net + "/regist.qor") + "x");
  MessageCapture boxes;
  qor::DisplayedUsers users;
  users.Load(net, "001");
  EXPECT_EQ(boxes.Texts(), std::vector<std::string>{net + "/regist.qor\nファイルの形式が違います"});
  EXPECT_EQ(users.Registered().rowCount() + users.Shown().rowCount(), 0);
  EXPECT_TRUE(users.Save());
  EXPECT_EQ(ReadBytes(net + "/001/regist.qor"), shown);
}

TEST_F(DestinationListsTest, DialogEditsThePersonalListAndShowsTheCommonOne) {
  WriteBytes(net + "/001/dest.qor", "\x89\xEF\x8B\x63\r\n\x8F\x6F\x92\xA3\r\n");  // 会議, 出張
  WriteBytes(net + "/dest.qor", "\x8B\x78\x82\xDD\r\n");                          // 休み
  qor::DestinationDialog dialog(net, "001");
  EXPECT_EQ(dialog.windowTitle().toStdString(), "ＭＯＲＵＫＡ　行先登録");
  EXPECT_EQ(Texts(dialog.Lists().Personal()), (std::vector<std::string>{"会議", "出張"}));
  ASSERT_EQ(dialog.Lists().Common(), std::vector<std::string>{"休み"});

  auto* edit = FindControl<QLineEdit>(dialog, dialog.kNewEdit);
  auto* add = FindControl<QPushButton>(dialog, dialog.kAddButton);
  auto* remove = FindControl<QPushButton>(dialog, dialog.kDeleteButton);
  auto* up = FindControl<QPushButton>(dialog, dialog.kUpButton);
  ASSERT_TRUE(edit && add && remove && up);
  EXPECT_FALSE(add->isEnabled());
  EXPECT_FALSE(remove->isEnabled());
  // 26 bytes are taken, a 27th is not.
  edit->setText(QString::fromUtf8("ＡＢＣＤＥＦＧＨＩＪＫＬＭ"));
  EXPECT_EQ(edit->text().size(), 13);
  edit->insert("x");
  EXPECT_EQ(edit->text().size(), 13);
  EXPECT_TRUE(add->isEnabled());
  add->click();
  EXPECT_TRUE(edit->text().isEmpty());
  EXPECT_FALSE(add->isEnabled());
  edit->setText(QString::fromUtf8("会議"));
  add->click();  // equal texts may stand twice

  dialog.Lists().Personal().SelectRow(0);
  EXPECT_TRUE(remove->isEnabled());
  EXPECT_TRUE(up->isEnabled());
  dialog.Lists().Personal().SelectRow(1);
  EXPECT_FALSE(up->isEnabled());
  dialog.Lists().Personal().SelectRow(0, false);
  remove->click();  // 出張
  EXPECT_FALSE(remove->isEnabled());
  dialog.Lists().Personal().SelectRow(2);
  up->click();
  dialog.accept();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(ReadBytes(net + "/001/dest.qor"),
            "\x89\xEF\x8B\x63\r\n\x89\xEF\x8B\x63\r\n"
            "\x82\x60\x82\x61\x82\x62\x82\x63\x82\x64\x82\x65\x82\x66\x82\x67\x82\x68\x82\x69\x82\x6A\x82\x6B\x82\x6C\r\n");
  EXPECT_EQ(ReadBytes(net + "/dest.qor"), "\x8B\x78\x82\xDD\r\n") << "the common list is not written";
}

TEST_F(DestinationListsTest, AListThatCannotBeWrittenIsToldAndTheDialogStays) {
  qor::DestinationDialog dialog(net, "001");
  dialog.Lists().Add("会議");
  fs::create_directory(net + "/001/dest.qor");  // a folder where the list belongs
  MessageCapture boxes;
  dialog.accept();
  EXPECT_NE(dialog.result(), QDialog::Accepted);
  ASSERT_EQ(boxes.Shown().size(), 1u);
  EXPECT_EQ(boxes.Shown()[0].caption, "ＭＯＲＵＫＡ　行先登録");
  EXPECT_EQ(boxes.Shown()[0].text, net + "/001/dest.qor に書き込めません\n行先は登録されていません");
}

// A personal list that exists but cannot be read shows empty; OK leaves it as it is and says
// why, instead of writing the empty list over its entries.
TEST_F(DestinationListsTest, APersonalListThatCannotBeReadIsLeftAlone) {
  WriteBytes(root / "elsewhere.qor", "\x89\xEF\x8B\x63\r\n");
  fs::create_symlink(root / "elsewhere.qor", net + "/001/dest.qor");  // refused inside the share
  qor::SetNetworkFolder(net + "/");
  qor::DestinationDialog dialog(net, "001");
  EXPECT_TRUE(dialog.Lists().Personal().Rows().empty());
  dialog.Lists().Add("会議");
  MessageCapture boxes;
  dialog.accept();
  EXPECT_NE(dialog.result(), QDialog::Accepted);
  ASSERT_EQ(boxes.Shown().size(), 1u);
  EXPECT_EQ(boxes.Shown()[0].text, net + "/001/dest.qor を読み込めなかったため\n行先は登録されていません");
  EXPECT_TRUE(fs::is_symlink(net + "/001/dest.qor"));
  EXPECT_EQ(ReadBytes(root / "elsewhere.qor"), "\x89\xEF\x8B\x63\r\n");
  qor::SetNetworkFolder("");
}

}  // namespace
