/*
 * Checks that the version block inside each suite program file can be read back, and that the
 * about box shows what was read. CFileVersionInfo reads one file, ListSuitePrograms collects such
 * rows for a folder, and CVersionListDlg puts them into its list. The fixture tests work on copies
 * in a temporary folder, while the first tests and the last one read the programs in QOR_BIN_DIR,
 * which must be built before the tests run. Tests that make a dialog call qor::test::App() first,
 * because widgets need a Qt application.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QHeaderView>
#include <QLabel>
#include <QTreeWidget>
#include <filesystem>

#include "framework/file_version_info.h"
#include "framework/program_table.h"
#include "framework/version_list.h"
#include "framework/widgets/program_icon.h"
#include "framework/widgets/version_list_dlg.h"
#include "support/file_bytes.h"
#include "support/qt_test_app.h"
#include "support/temp_folder.h"

namespace qor {
namespace {

namespace fs = std::filesystem;
using qor::test::TempFolder;

std::string Program(std::string_view name) { return std::string(QOR_BIN_DIR) + "/" + std::string(name); }

// Sets the mode after the copy and replaces it whole, so the bits of the source file do not
// matter. The default is 0700 for the owner, and a caller can pass a mode without execute bits.
void Copy(const std::string& from, const std::string& to, fs::perms perms = fs::perms::owner_all) {
  fs::copy_file(from, to, fs::copy_options::overwrite_existing);
  fs::permissions(to, perms);
}

// Every program file carries its row of the table, read without running it.
TEST(FileVersionInfoTest, EveryProgramCarriesItsRow) {
  for (const qor::ProgramInfo& program : qor::kPrograms) {
    CFileVersionInfo info;
    ASSERT_TRUE(info.Load(Program(program.name))) << program.name;
    EXPECT_EQ(info.GetProductName(), "ＭＯＲＵＫＡ");
    EXPECT_EQ(info.GetFileDescription(), program.description) << program.name;
    EXPECT_EQ(info.GetFileVersion(), program.fileVersion) << program.name;
    EXPECT_EQ(info.GetLegalCopyright(), qor::kLegalCopyright);
  }
  // These two rows are spelled out, so a wrong entry in the table shows up even when the file and
  // the table agree.
  CFileVersionInfo updater;
  ASSERT_TRUE(updater.Load(Program("Qor")));
  EXPECT_EQ(updater.GetFileDescription(), "ＭＯＲＵＫＡ　自動バージョンアップ");
  CFileVersionInfo bbs;
  ASSERT_TRUE(bbs.Load(Program("QorBbs")));
  EXPECT_EQ(bbs.GetFileVersion(), "1, 2, 0, 0");
}

TEST(FileVersionInfoTest, ForeignTruncatedAndMissingFilesHaveNone) {
  TempFolder dir;
  const std::string bbs = Program("QorBbs");
  const std::string whole = qor::test::ReadBytes(bbs);
  qor::test::WriteBytes(dir / "head", whole.substr(0, 40));
  qor::test::WriteBytes(dir / "half", whole.substr(0, whole.size() / 2));
  // Holds words that look like a block but lie in a plain text file, so finding the words alone
  // must not count as a version block.
  qor::test::WriteBytes(dir / "text", "QORVERS1 ProductName ＭＯＲＵＫＡ\n");
  std::string corrupt = whole;
  corrupt[0x3c] = '\xff';  // section count beyond the table
  corrupt[0x3d] = '\xff';
  qor::test::WriteBytes(dir / "corrupt", corrupt);
  // The first entry is a std::string by name because the braced list needs one type throughout.
  // The last entry is a folder, which must fail like a missing file.
  for (const std::string& path : {std::string("/bin/true"), dir / "head", dir / "half", dir / "text",
                                  dir / "corrupt", dir / "missing", dir.Path()}) {
    CFileVersionInfo info;
    EXPECT_FALSE(info.Load(path)) << path;
    EXPECT_EQ(info.GetProductName(), "");
  }
  // A failed load keeps what an earlier one read.
  CFileVersionInfo info;
  ASSERT_TRUE(info.Load(bbs));
  EXPECT_FALSE(info.Load("/bin/true"));
  EXPECT_EQ(info.GetFileDescription(), "ＭＯＲＵＫＡ　掲示板");
}

// A folder as after an update: suite programs, a renamed copy, a foreign program, a copy
// without execute bits and a sub-folder.
class AboutFolderTest : public ::testing::Test {
 protected:
  // The copies are not made in name order, so a sorted listing cannot simply be the order of
  // creation. Board2 holds the block of QorMail, which separates the file's name from the
  // program's identity.
  void SetUp() override {
    Copy(Program("QorBbs"), dir_ / "QorBbs");
    Copy(Program("QorMemo"), dir_ / "QorMemo");
    Copy(Program("Qor"), dir_ / "Qor");
    Copy(Program("QorMail"), dir_ / "Board2");
    Copy("/bin/true", dir_ / "tool");
    Copy(Program("QorChat"), dir_ / "QorChat.bak", fs::perms::owner_read | fs::perms::owner_write);
    fs::create_directory(dir_ / "QorSub");
  }
  TempFolder dir_;
};

TEST_F(AboutFolderTest, ListsTheSuiteProgramsInFileNameOrder) {
  using Row = qor::VersionListRow;
  // Of the seven entries four remain: tool has no block, QorChat.bak no execute bits, and QorSub
  // is a folder. Board2 appears under its file name with the description of QorMail, and Qor
  // precedes QorBbs as the shorter prefix.
  EXPECT_EQ(qor::ListSuitePrograms(dir_.Path()),
            (std::vector<Row>{{"Board2", "ＭＯＲＵＫＡ　メール送信", "1, 1, 0, 0"},
                              {"Qor", "ＭＯＲＵＫＡ　自動バージョンアップ", "1, 0, 0, 0"},
                              {"QorBbs", "ＭＯＲＵＫＡ　掲示板", "1, 2, 0, 0"},
                              {"QorMemo", "ＭＯＲＵＫＡ　手帳箱", "1, 0, 0, 0"}}));
  EXPECT_TRUE(qor::ListSuitePrograms(dir_ / "QorSub").empty());
  EXPECT_TRUE(qor::ListSuitePrograms(dir_ / "missing").empty());
}

// Needs an index inside the list, since topLevelItem gives null beyond it. The caller therefore
// asserts the row count first.
QStringList Row(QTreeWidget* list, int i) {
  QTreeWidgetItem* item = list->topLevelItem(i);
  return {item->text(0), item->text(1), item->text(2)};
}

TEST_F(AboutFolderTest, AboutBoxOfTheBoardViewer) {
  qor::test::App();
  CVersionListDlg dialog(*qor::FindProgram("QorBbs"), nullptr,
                         QString::fromStdString(dir_ / "QorBbs"));
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("ＭＯＲＵＫＡ　掲示板　ﾊﾞｰｼﾞｮﾝ情報"));
  EXPECT_EQ(dialog.TitleText()->text(), QStringLiteral("ＭＯＲＵＫＡ　掲示板 Ver 1, 2, 0, 0"));
  EXPECT_EQ(dialog.TitleText()->objectName(), QStringLiteral("1024"));
  EXPECT_EQ(dialog.CopyrightText()->text(), QString::fromUtf8(qor::kLegalCopyright.data()));
  // Icon 128, the one the program's frame carries.
  const QLabel* icon = dialog.findChild<QLabel*>(QStringLiteral("128"));
  ASSERT_TRUE(icon);
  // The expected image also goes through a QPixmap, so both sides undergo the same conversion. Two
  // null images would compare equal, hence the separate null check that follows.
  EXPECT_EQ(icon->pixmap().toImage(), QPixmap::fromImage(qor::ProgramIconImage(32)).toImage());
  EXPECT_FALSE(icon->pixmap().isNull());
  QTreeWidget* list = dialog.VersionList();
  EXPECT_EQ(list->objectName(), QStringLiteral("1026"));
  QTreeWidgetItem* head = list->headerItem();
  EXPECT_EQ((QStringList{head->text(0), head->text(1), head->text(2)}),
            (QStringList{"ファイル", "機能", "バージョン"}));
  EXPECT_EQ((QList<int>{list->columnWidth(0), list->columnWidth(1), list->columnWidth(2)}),
            (QList<int>{90, 180, 70}));
  ASSERT_EQ(list->topLevelItemCount(), 4);
  EXPECT_EQ(Row(list, 0), (QStringList{"Board2", "ＭＯＲＵＫＡ　メール送信", "1, 1, 0, 0"}));
  EXPECT_EQ(Row(list, 3), (QStringList{"QorMemo", "ＭＯＲＵＫＡ　手帳箱", "1, 0, 0, 0"}));
}

TEST_F(AboutFolderTest, MainProgramsCopyAndAProgramWithoutBlock) {
  qor::test::App();
  // The table row and the running file differ here on purpose: the name and control ids come from
  // QorMain, but the version 1, 2, 0, 0 is that of the QorBbs file.
  CVersionListDlg main(*qor::FindProgram("QorMain"), nullptr, QString::fromStdString(dir_ / "QorBbs"));
  EXPECT_EQ(main.windowTitle(), QStringLiteral("ＭＯＲＵＫＡ　バージョン情報"));
  EXPECT_EQ(main.TitleText()->objectName(), QStringLiteral("1077"));
  EXPECT_EQ(main.CopyrightText()->objectName(), QStringLiteral("1076"));
  EXPECT_EQ(main.VersionList()->objectName(), QStringLiteral("1075"));
  EXPECT_EQ(main.TitleText()->text(), QStringLiteral("ＭＯＲＵＫＡ Ver 1, 2, 0, 0"));

  // The running file has no block: the statics keep their texts and the list stays empty.
  CVersionListDlg foreign(*qor::FindProgram("QorIBord"), nullptr, QString::fromStdString(dir_ / "tool"));
  EXPECT_EQ(foreign.windowTitle(), QStringLiteral("ＭＯＲＵＫＡ　行先入力　ﾊﾞｰｼﾞｮﾝ情報"));
  EXPECT_EQ(foreign.TitleText()->text(), QStringLiteral("行先入力"));
  EXPECT_EQ(foreign.CopyrightText()->text(), QString());
  EXPECT_EQ(foreign.VersionList()->topLevelItemCount(), 0);
}

// The program folder of the build: all twenty programs, each once, in file-name order.
TEST(AboutBoxTest, ProgramFolderListsAllTwenty) {
  std::vector<qor::VersionListRow> rows = qor::ListSuitePrograms(QOR_BIN_DIR);
  // File names in a folder are unique, so the right count together with a table entry found for
  // each name means that no program is missing.
  ASSERT_EQ(rows.size(), qor::kPrograms.size());
  EXPECT_TRUE(std::is_sorted(rows.begin(), rows.end(),
                             [](const auto& a, const auto& b) { return a.fileName < b.fileName; }));
  for (const qor::VersionListRow& row : rows) {
    const qor::ProgramInfo* program = qor::FindProgram(row.fileName);
    ASSERT_NE(program, nullptr) << row.fileName;
    EXPECT_EQ(row.description, program->description);
    EXPECT_EQ(row.version, program->fileVersion);
  }
}

}  // namespace
}  // namespace qor
