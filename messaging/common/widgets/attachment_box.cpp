#include "messaging/common/widgets/attachment_box.h"

#include <QListWidget>
#include <QPushButton>

#include "messaging/common/widgets/file_open_dialog.h"
#include "messaging/common/widgets/file_title_dlg.h"
#include "platform/widgets/modal_dialog.h"

namespace qor {
namespace {

QPushButton* Button(QWidget* form, const char* text, const char* id, bool enabled) {
  auto* button = new QPushButton(text, form);
  button->setObjectName(id);
  button->setEnabled(enabled);
  return button;
}

}  // namespace

CAttachmentBox::CAttachmentBox(QWidget* form, AttachmentBoxOptions options)
    : QObject(form), form_(form), options_(options), model_(options.initialDisplay) {
  list_ = new QListWidget(form);
  list_->setObjectName("1015");
  list_->setSelectionMode(QAbstractItemView::SingleSelection);
  // Sorting would break the match between list rows and model indexes that OnRemove relies on.
  list_->setSortingEnabled(false);
  add_ = Button(form, "追加", "1002", true);
  remove_ = Button(form, "削除", "1003", false);
  toggle_ = Button(form, "切換", "1004", false);
  connect(add_, &QPushButton::clicked, this, &CAttachmentBox::OnAdd);
  connect(remove_, &QPushButton::clicked, this, &CAttachmentBox::OnRemove);
  connect(toggle_, &QPushButton::clicked, this, &CAttachmentBox::ToggleAttachmentDisplay);
  connect(list_, &QListWidget::itemSelectionChanged, this, &CAttachmentBox::UpdateButtons);

  chooser_ = [this] { return ChooseFileToOpen(form_, kDialogTitle, kDialogFilter); };
  // The title is passed on even when the dialog was not accepted, so that OnAdd can apply
  // keepTitleOnCancel.
  asker_ = [this](const std::string& path) {
    CFileTitleDlg dialog(path, form_);
    const bool accepted = ExecModalDialog(dialog) == QDialog::Accepted;
    return TitleAnswer{accepted, dialog.Title()};
  };
}

void CAttachmentBox::AddAttachment(const std::string& sourcePath, const std::string& title) {
  AttachmentRecord attachment;
  attachment.sourcePath = sourcePath;
  attachment.title = title;
  AddAttachment(attachment);
}

void CAttachmentBox::AddAttachment(const AttachmentRecord& kept) {
  model_.Add(kept);
  list_->addItem(QString::fromStdString(model_.Line(model_.Count() - 1)));
  UpdateButtons();
  emit AttachmentsChanged();
}

// The mode affects the text of the lines, so the whole list is rebuilt, which also drops the
// selection. The attachments themselves are the same, hence no AttachmentsChanged.
void CAttachmentBox::ToggleAttachmentDisplay() {
  model_.ToggleAttachmentDisplay();
  Refill();
}

void CAttachmentBox::OnAdd() {
  const std::optional<std::string> path = chooser_();
  if (!path) return;
  const TitleAnswer answer = asker_(*path);
  // The condition groups as (accepted or keepTitleOnCancel) ? title : "". Cancelling the title
  // dialog therefore still adds the file; only cancelling the file chooser adds nothing.
  AddAttachment(*path, answer.accepted || options_.keepTitleOnCancel ? answer.title : "");
}

void CAttachmentBox::OnRemove() {
  const QList<QListWidgetItem*> selected = list_->selectedItems();
  if (selected.isEmpty()) return;
  const int index = list_->row(selected.front());
  // takeItem hands ownership of the item to the caller, so it is deleted here. The selection is
  // cleared afterwards because Qt may move the current row to a neighbour, and a second click
  // would then remove that one too.
  delete list_->takeItem(index);
  model_.Remove(index);
  list_->clearSelection();
  list_->setCurrentRow(-1);
  UpdateButtons();
  emit AttachmentsChanged();
}

void CAttachmentBox::Refill() {
  list_->clear();
  for (const std::string& line : model_.Lines()) list_->addItem(QString::fromStdString(line));
  UpdateButtons();
}

void CAttachmentBox::UpdateButtons() {
  const bool any = !model_.IsEmpty();
  toggle_->setEnabled(any);
  // Without removeNeedsSelection the button can be enabled while no line is selected; OnRemove
  // then returns without a change.
  remove_->setEnabled(options_.removeNeedsSelection ? !list_->selectedItems().isEmpty() : any);
}

}  // namespace qor
