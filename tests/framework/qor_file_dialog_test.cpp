// The suite's file dialog: a typed name that names no file is told in the suite's own box
// and the dialog stays open for another name.
#include <gtest/gtest.h>

#include "framework/widgets/qor_file_dialog.h"
#include "support/file_dialog_call.h"
#include "support/message_capture.h"
#include "support/qt_test_app.h"
#include "support/temp_folder.h"

namespace qor {
namespace {

TEST(QorFileDialogTest, AnOpenDialogTellsANameThatNamesNoFileAndStaysOpen) {
  test::App();
  test::TempFolder folder;
  const std::string present = folder.Write("memo.txt", "text");
  test::MessageCapture boxes;
  CQorFileDialog dialog(nullptr, QStringLiteral("開く"));
  dialog.setFileMode(QFileDialog::ExistingFile);
  int result = -1;
  EXPECT_TRUE(test::CallWithFileDialog([&] { result = dialog.exec(); }, [&](QFileDialog* d) {
    test::TypeFileName(d, QString::fromStdString(folder / "missing.txt"));
    static_cast<QDialog*>(d)->accept();
    EXPECT_TRUE(d->isVisible());
    test::TypeFileName(d, QString::fromStdString(present));
    static_cast<QDialog*>(d)->accept();
  }));
  EXPECT_EQ(result, QDialog::Accepted);
  EXPECT_EQ(dialog.selectedFiles(), QStringList{QString::fromStdString(present)});
  ASSERT_EQ(boxes.Shown().size(), 1u);
  EXPECT_EQ(boxes.Shown()[0].caption, "開く");
  EXPECT_EQ(boxes.Shown()[0].text, "missing.txt\nファイルが見つかりません。\nファイル名を確認してください。");
  EXPECT_EQ(boxes.Shown()[0].buttons, MessageButtons::kOk);
}

}  // namespace
}  // namespace qor
