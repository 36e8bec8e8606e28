/*
 * Pins down small helpers shared by the views: fonts and column widths kept in a settings file,
 * list sorting, the state of the copy command, typing into an editable box and the paging of
 * printouts. The settings tests put known bytes into a temporary file, load or save, and compare
 * raw bytes, so key order and CR LF count as well. CViewFont is used in a fixed order: Load sets
 * the state to compare with, SetCurrent replaces the font, and Save writes the difference.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTreeWidget>
#include <algorithm>

#include "framework/column_widths.h"
#include "framework/list_sort.h"
#include "framework/print_layout.h"
#include "framework/view_font_settings.h"
#include "framework/widgets/copy_command.h"
#include "framework/widgets/dialog_kit.h"
#include "framework/widgets/view_font.h"
#include "support/file_bytes.h"
#include "support/qt_test_app.h"
#include "support/temp_folder.h"

namespace qor {
namespace {

using qor::test::ReadBytes;
using qor::test::TempFolder;
using qor::test::WriteBytes;

// A height of 0 means no font at all, so the stored weight and face are ignored too. Save then has
// no change to write and leaves the file byte for byte as it was.
TEST(ViewFontTest, HeightZeroKeepsTheDefaultFont) {
  TempFolder dir;
  const std::string file = dir / "qor.ini";
  WriteBytes(file, "[Bbs]\r\nHeight=0\r\nWeight=700\r\nFaceName=Mincho\r\n");
  qor::ViewFontSettings font;
  EXPECT_FALSE(font.Load("Bbs", file));
  EXPECT_EQ(font, qor::ViewFontSettings());
  CViewFont view("Bbs", file);
  EXPECT_FALSE(view.Load());
  EXPECT_FALSE(view.HasFont());
  view.Save();
  EXPECT_EQ(ReadBytes(file), "[Bbs]\r\nHeight=0\r\nWeight=700\r\nFaceName=Mincho\r\n");
}

TEST(ViewFontTest, LoadsEveryKeyWithItsDefaults) {
  TempFolder dir;
  const std::string file = dir / "qor.ini";
  WriteBytes(file, "[Mail]\r\nHeight=-16\r\nItalic=1\r\n"
                  "FaceName=ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789\r\n");
  qor::ViewFontSettings font;
  ASSERT_TRUE(font.Load("Mail", file));
  EXPECT_EQ(font.height, -16);
  EXPECT_EQ(font.weight, 0);
  EXPECT_EQ(font.italic, 1);
  EXPECT_EQ(font.charSet, 1);
  EXPECT_EQ(font.faceName, "ABCDEFGHIJKLMNOPQRSTUVWXYZ01234");  // 31 characters
  WriteBytes(file, "[Mail]\r\nHeight=12\r\n");
  // The same object is loaded a second time, so the long face name of the first load must give way
  // to the default and not linger.
  ASSERT_TRUE(font.Load("Mail", file));
  EXPECT_EQ(font.faceName, "System");
}

// SaveViewFont writes only what differs from the font at load time, in key order.
TEST(ViewFontTest, SaveWritesOnlyTheChangedKeys) {
  TempFolder dir;
  const std::string file = dir / "qor.ini";
  WriteBytes(file, "[RcvMsg]\r\nHeight=-12\r\nWeight=400\r\nFaceName=Gothic\r\n");
  CViewFont view("RcvMsg", file);
  ASSERT_TRUE(view.Load());
  // Weight goes from 400 to 700 and is replaced where it stands. Underline has no line yet and is
  // added at the end of the section, while Height and FaceName keep their lines.
  qor::ViewFontSettings changed = view.Current();
  changed.weight = 700;
  changed.underline = 1;
  view.SetCurrent(changed);
  view.Save();
  EXPECT_EQ(ReadBytes(file),
            "[RcvMsg]\r\nHeight=-12\r\nWeight=700\r\nFaceName=Gothic\r\nUnderline=1\r\n");

  // From no font at all, a chosen font writes every key that differs from the empty one.
  const std::string fresh = dir / "fresh.ini";
  CViewFont none("Chat", fresh);
  ASSERT_FALSE(none.Load());
  qor::ViewFontSettings chosen;
  chosen.height = -14;
  chosen.weight = 400;
  chosen.charSet = 128;
  chosen.faceName = "ＭＳ ゴシック";
  none.SetCurrent(chosen);
  none.Save();
  EXPECT_EQ(ReadBytes(fresh),
            "[Chat]\r\nHeight=-14\r\nWeight=400\r\nCharSet=128\r\nFaceName=\x82\x6c\x82\x72 "
            "\x83\x53\x83\x56\x83\x62\x83\x4e\r\n");
}

TEST(ViewFontTest, QtFontRoundTrip) {
  qor::test::App();
  qor::ViewFontSettings s;
  s.height = -18;
  s.weight = 700;
  s.italic = 1;
  s.faceName = "Noto Sans CJK JP";
  QFont font = CViewFont::ToQFont(s);
  EXPECT_EQ(font.pixelSize(), 18);
  EXPECT_TRUE(font.bold());
  EXPECT_TRUE(font.italic());
  // A QFont has a positive pixel size and no character set field, so equality shows that the way
  // back restores the minus sign of -18 and the charSet.
  qor::ViewFontSettings back = CViewFont::FromQFont(font, s);
  EXPECT_EQ(back, s);
}

TEST(ColumnWidthsTest, KeysDefaultsAndSaving) {
  TempFolder dir;
  const std::string file = dir / "qor.ini";
  WriteBytes(file, "[Bbs]\r\nBbsPosi01=250\r\n");
  // The key is the prefix and a two-digit column number from 00, so BbsPosi01 is the second
  // column. Columns without a key get 100, or the last argument when it is given.
  EXPECT_EQ(qor::LoadColumnWidths(file, "Bbs", "BbsPosi", 3), (std::vector<int>{100, 250, 100}));
  EXPECT_EQ(qor::LoadColumnWidths(file, "RcvTelList", "RcvTelListPosi", 2, 50),
            (std::vector<int>{50, 50}));
  qor::SaveColumnWidths(file, "Bbs", "BbsPosi", {80, 90});
  // 01 stays ahead of 00 because an existing key is replaced in place and a new one is added after
  // it.
  EXPECT_EQ(ReadBytes(file), "[Bbs]\r\nBbsPosi01=90\r\nBbsPosi00=80\r\n");
  qor::SaveColumnWidths("", "Bbs", "BbsPosi", {1});  // no settings file: nothing written
}

// Rows compare as CP932 multi-byte strings: a double-byte character counts lead * 256 + trail,
// so half-width ｱ (0xB1) sorts before あ (0x82A0) and ～ (0x8160) before あ.
TEST(ListSortTest, MultiByteOrderAndDirections) {
  const uint32_t up = qor::MakeSortKey(2, true);
  const uint32_t down = qor::MakeSortKey(2, false);
  EXPECT_EQ(qor::SortKeyColumn(up), 2);
  EXPECT_LT(qor::CompareListItems("ｱ", "あ", up), 0);
  EXPECT_LT(qor::CompareListItems("～", "あ", up), 0);
  EXPECT_LT(qor::CompareListItems("A", "ｱ", up), 0);
  EXPECT_LT(qor::CompareListItems("ab", "abc", up), 0);
  EXPECT_EQ(qor::CompareListItems("同じ", "同じ", up), 0);
  EXPECT_GT(qor::CompareListItems("ｱ", "あ", down), 0);
}

TEST(CopyCommandTest, EnabledOnlyWithAVisibleSelection) {
  qor::test::App();
  QPlainTextEdit body;
  body.setPlainText(QStringLiteral("本文"));
  QAction copy(nullptr);
  body.show();
  OnUpdateCopy(&copy, &body);
  EXPECT_FALSE(copy.isEnabled());
  body.selectAll();
  OnUpdateCopy(&copy, &body);
  EXPECT_TRUE(copy.isEnabled());
  // The text is still selected, so only the hidden widget can switch the command off here.
  body.hide();
  OnUpdateCopy(&copy, &body);
  EXPECT_FALSE(copy.isEnabled());
  OnUpdateCopy(&copy, nullptr);
  EXPECT_FALSE(copy.isEnabled());
}

// What is typed into an editable box stays as typed, also where a listed entry starts with it.
TEST(DialogKitTest, AnEditableBoxTakesItsTextAsTyped) {
  test::App();
  QComboBox box;
  box.setEditable(true);
  // Comes after setEditable(true), because a box that is not editable has no line edit to set up.
  TakeTextAsTyped(&box);
  box.addItems({QStringLiteral("佐藤商事"), QStringLiteral("2025")});
  QLineEdit* edit = box.lineEdit();
  edit->clear();
  // An offscreen window is never active: the edit gets its focus-in as a click would give it.
  QFocusEvent focus(QEvent::FocusIn, Qt::MouseFocusReason);
  QCoreApplication::sendEvent(edit, &focus);
  for (const QChar c : QStringLiteral("佐藤")) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
    QCoreApplication::sendEvent(edit, &press);
  }
  EXPECT_EQ(edit->text(), QStringLiteral("佐藤"));
  // By default Qt adds the text of an editable box to its list on Return, so the count of 2 shows
  // that this is switched off.
  QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  QCoreApplication::sendEvent(edit, &enter);
  EXPECT_EQ(box.count(), 2) << "nothing typed goes into the list";
}

TEST(PrintLayoutTest, LinesPerPage) {
  // The page has room for 300 / 20 = 15 lines. With 6 given, 9 remain, and without it 8, so the
  // default takes 7.
  EXPECT_EQ(qor::PrintLinesPerPage(300, 20), 8);
  EXPECT_EQ(qor::PrintLinesPerPage(300, 20, 6), 9);
  // A page too small for the header still moves the printout on by one line.
  EXPECT_EQ(qor::PrintLinesPerPage(100, 20), 1);
  // A line height of 0 must give one line and not a division by zero.
  EXPECT_EQ(qor::PrintLinesPerPage(100, 0), 1);
  // The count rounds up, so 17 lines at 8 a page need 3 pages, and an empty printout still has
  // one.
  EXPECT_EQ(qor::PrintPageCount(0, 8), 1);
  EXPECT_EQ(qor::PrintPageCount(16, 8), 2);
  EXPECT_EQ(qor::PrintPageCount(17, 8), 3);
}

}  // namespace
}  // namespace qor
