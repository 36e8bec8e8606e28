#include "main/widgets/menu_entry_dialog.h"

#include <QButtonGroup>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "framework/widgets/dialog_kit.h"
#include "framework/widgets/qor_file_dialog.h"
#include "main/launcher_functions.h"
#include "main/launcher_program_record.h"
#include "platform/cp932_codec.h"
#include "platform/message_box.h"
#include "platform/widgets/modal_dialog.h"

namespace qor {
namespace {

// The group's id of the program radio (a group gives -1 a meaning of its own).
constexpr int kProgramButton = 12;

// program.qor keeps the path in CP932 with its end mark; a path that does not fit would
// make every later save of the launcher files fail.
constexpr size_t kFileBytes = LauncherProgramRecord::kPathWidth - 1;

// Why the file cannot stand in program.qor, or nullptr.
const char* FileProblem(const QString& file) {
  const std::optional<size_t> bytes = Cp932Codec::ByteCount(file.toStdString());
  if (!bytes) return "ファイル名に使えない文字があります";
  if (*bytes > kFileBytes) return "ファイル名は半角480文字（全角240文字）までです";
  return nullptr;
}

}  // namespace

MenuEntryDialog::MenuEntryDialog(const QString& text, QWidget* parent) : QDialog(parent) {
  setObjectName(QString::number(kDialogId));
  setWindowTitle("ＭＯＲＵＫＡ　メニュー設定");
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(PlainLabel(text, this, kLabel));

  radios_ = new QButtonGroup(this);
  radios_->setExclusive(true);
  auto* grid = new QGridLayout;
  for (const LauncherFunction& function : kLauncherFunctions) {
    auto* radio = new QRadioButton(QString::fromUtf8(function.title.data(), function.title.size()), this);
    radio->setObjectName(QString::number(kFunctionRadios[static_cast<size_t>(function.id)]));
    radios_->addButton(radio, function.id);
    grid->addWidget(radio, function.id / 4, function.id % 4);
  }
  auto* program = new QRadioButton("プログラム", this);
  program->setObjectName(QString::number(kProgramRadio));
  radios_->addButton(program, kProgramButton);
  grid->addWidget(program, 3, 0);
  layout->addLayout(grid);

  auto* form = new QFormLayout;
  title_ = LimitedEdit(this, kTitleEdit, kTitleBytes);
  file_ = LimitedEdit(this, kFileEdit, kFileBytes);
  browse_ = DialogButton(this, kBrowse, "参照");
  browse_->setEnabled(false);
  form->addRow("タイトル", title_);
  form->addRow("ファイル名", file_);
  form->addRow(QString(), browse_);
  layout->addLayout(form);
  ok_ = AddDialogButtons(this, layout);
  ok_->setEnabled(false);

  connect(radios_, &QButtonGroup::idClicked, this, [this] { UpdateButtons(); });
  connect(title_, &QLineEdit::textChanged, this, [this] { UpdateButtons(); });
  connect(file_, &QLineEdit::textChanged, this, [this] { UpdateButtons(); });
  connect(browse_, &QPushButton::clicked, this, [this] {
    CQorFileDialog dialog(this, "ＭＯＲＵＫＡ　メニュー設定　ファイル選択");
    dialog.setNameFilters({"Exe (*.exe)", "All (*)"});
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (ExecModalDialog(dialog) == QDialog::Accepted && !dialog.selectedFiles().isEmpty()) {
      file_->setText(dialog.selectedFiles().first());
    }
  });
}

QString MenuEntryDialog::Title() const { return title_->text(); }
QString MenuEntryDialog::File() const { return file_->text(); }

void MenuEntryDialog::UpdateButtons() {
  const int checked = radios_->checkedId();
  if (!radios_->checkedButton()) return;  // no radio yet: OK stays off
  const bool program = checked == kProgramButton;
  browse_->setEnabled(program);
  // A function needs nothing more than its radio; a program needs both a title and a file name.
  ok_->setEnabled(!program || (!title_->text().isEmpty() && !file_->text().isEmpty()));
}

void MenuEntryDialog::accept() {
  // An answer from outside reaches accept() also while OK is off: it then is no OK.
  if (!ok_->isEnabled()) return;
  const bool program = radios_->checkedId() == kProgramButton;
  // A chosen file is put in without the edit's check.
  if (const char* problem = program ? FileProblem(file_->text()) : nullptr) {
    ShowAppMessage(problem, MessageButtons::kOk, MessageIcon::kWarning);
    file_->setFocus();
    return;
  }
  choice_ = program ? kProgramChoice : radios_->checkedId();
  QDialog::accept();
}

}  // namespace qor
