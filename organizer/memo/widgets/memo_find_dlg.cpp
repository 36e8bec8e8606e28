/*
 * Asks for a search word in a modal dialog. The constructor builds a one-line field limited to
 * 255, and the caller reads the word, exactly as typed, once the dialog was accepted.
 */
#include "organizer/memo/widgets/memo_find_dlg.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "framework/widgets/dialog_kit.h"

namespace qor {

CMemoFindDlg::CMemoFindDlg(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("検索"));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(PlainLabel(QStringLiteral("検索する文字列:"), this));
  word_ = LimitedEdit(this, kWordEdit, 255);
  layout->addWidget(word_);
  AddDialogButtons(this, layout);
}

QString CMemoFindDlg::Word() const { return word_->text(); }

}  // namespace qor
