#pragma once

#include <QObject>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "framework/attachment_record.h"
#include "messaging/common/pending_attachments.h"

class QListWidget;
class QPushButton;
class QWidget;

namespace qor {

// How a form's attachment box differs from the mail composer's.
struct AttachmentBoxOptions {
  AttachmentDisplay initialDisplay = AttachmentDisplay::kTitles;
  // 削除 is enabled while there are attachments (composer) or while a line is selected.
  bool removeNeedsSelection = false;
  // Closing the title dialog without OK keeps the typed title instead of none.
  bool keepTitleOnCancel = false;
};

// The outcome of the title dialog.
struct TitleAnswer {
  bool accepted = false;
  std::string title;  // as typed
};

// The attachment box of a form: list box 1015 with 追加 1002, 削除 1003 and 切換 1004, the
// Open dialog and the title dialog 147. It creates the controls as children of the form,
// which places them.
class CAttachmentBox : public QObject {
  Q_OBJECT

 public:
  using FileChooser = std::function<std::optional<std::string>()>;
  using TitleAsker = std::function<TitleAnswer(const std::string& path)>;

  static constexpr const char* kDialogTitle = "ＭＯＲＵＫＡ　メール添付ファイル複写";
  static constexpr const char* kDialogFilter = "All (*.*)|*.*|Txt (*.txt)|*.txt||";

  explicit CAttachmentBox(QWidget* form, AttachmentBoxOptions options = {});

  QListWidget* ListBox() const { return list_; }
  QPushButton* AddButton() const { return add_; }
  QPushButton* RemoveButton() const { return remove_; }
  QPushButton* ToggleButton() const { return toggle_; }

  const PendingAttachments& Model() const { return model_; }
  const std::vector<AttachmentRecord>& Attachments() const { return model_.Attachments(); }

  // Adds an attachment without asking: a file, or one carried over from a stored list.
  void AddAttachment(const std::string& sourcePath, const std::string& title);
  void AddAttachment(const AttachmentRecord& kept);
  void ToggleAttachmentDisplay();

  // Replace the dialogs (tests, or a form with its own).
  void SetFileChooser(FileChooser chooser) { chooser_ = std::move(chooser); }
  void SetTitleAsker(TitleAsker asker) { asker_ = std::move(asker); }

 signals:
  void AttachmentsChanged();

 private:
  void OnAdd();
  void OnRemove();
  void Refill();
  void UpdateButtons();

  QWidget* form_;
  AttachmentBoxOptions options_;
  PendingAttachments model_;
  QListWidget* list_;
  QPushButton* add_;
  QPushButton* remove_;
  QPushButton* toggle_;
  FileChooser chooser_;
  TitleAsker asker_;
};

}  // namespace qor
