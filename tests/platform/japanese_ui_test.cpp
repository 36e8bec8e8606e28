#include "platform/widgets/japanese_ui.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFontInfo>
#include <QLabel>
#include <QPushButton>

#include "support/qt_test_app.h"

namespace qor {
namespace {

// Qt's own file dialog speaks Japanese, and windows without a font of their own draw in the
// installed Japanese UI font.
TEST(JapaneseUiTest, FileDialogInJapaneseAndJapaneseDefaultFont) {
  qor::test::App();
  ASSERT_TRUE(InstallJapaneseUi());
  EXPECT_EQ(QFontInfo(QApplication::font()).family(), QStringLiteral("Noto Sans CJK JP"));

  QFileDialog dialog;
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  auto* buttons = dialog.findChild<QDialogButtonBox*>();
  ASSERT_TRUE(buttons);
  QPushButton* open = buttons->button(QDialogButtonBox::Open);
  QPushButton* cancel = buttons->button(QDialogButtonBox::Cancel);
  ASSERT_TRUE(open && cancel);
  EXPECT_EQ(open->text(), QStringLiteral("開く(&O)"));
  EXPECT_EQ(cancel->text(), QStringLiteral("キャンセル"));
  auto* lookIn = dialog.findChild<QLabel*>(QStringLiteral("lookInLabel"));
  ASSERT_TRUE(lookIn);
  EXPECT_EQ(lookIn->text(), QStringLiteral("アドレス:"));
}

}  // namespace
}  // namespace qor
