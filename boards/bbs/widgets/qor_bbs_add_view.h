#pragma once

#include <QWidget>

#include "boards/bbs/post_entry.h"
#include "framework/widgets/qor_view.h"
#include "messaging/common/widgets/body_edit_pair.h"

class QCheckBox;
class QLabel;
class QLineEdit;

namespace qor {

class CAttachmentBox;
class CQorBbsAddDoc;
class CQorFrame;
class CTextFileEdit;

// The post entry's form (dialog 101): board name, title, expiry, importance, attachments
// and the two body edits, one wrapping and one not, of which one is shown. "登録" writes
// the post and closes; a refusal or a failed write keeps the window open.
class CQorBbsAddView : public QWidget, public CQorView {
  Q_OBJECT

 public:
  // The body edits and their buttons are CBodyEditPair's; the attachment box's, CAttachmentBox's.
  enum Control : int {
    kTitle = 1000, kBoardName = 1001, kWrappedBody = CBodyEditPair::kWrappedBody,
    kLoad = CBodyEditPair::kLoad, kCut = CBodyEditPair::kCut, kCopy = CBodyEditPair::kCopy,
    kPaste = CBodyEditPair::kPaste, kWrapSwitch = CBodyEditPair::kWrapSwitch, kYear = 1012,
    kMonth = 1013, kUnwrappedBody = CBodyEditPair::kUnwrappedBody, kDay = 1016, kImportant = 1017,
  };
  // "登録" (tool bar only).
  static constexpr int kIdRegisterPost = 32771;
  static constexpr const char* kEmptyBodyQuestion = "本文が無いまま登録しますか？";

  CQorBbsAddView(CQorFrame* frame, CQorBbsAddDoc* document);
  ~CQorBbsAddView() override;

  void OnInitialUpdate() override;

  void OnRegisterPost();
  CTextFileEdit* VisibleBodyEdit() const;
  CAttachmentBox* AttachmentBox() const { return box_; }
  bool AttachmentsChanged() const { return attachmentsChanged_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void ShowForm(const PostForm& form);
  PostForm TakeForm() const;
  void UpdateRegisterCommand();
  void CloseFrame();
  void Layout();

  CQorFrame* frame_;
  CQorBbsAddDoc* document_;
  QLabel* boardName_;
  QLineEdit* title_;
  QLineEdit* year_;
  QLineEdit* month_;
  QLineEdit* day_;
  QCheckBox* important_;
  CAttachmentBox* box_;
  CBodyEditPair* body_;
  bool attachmentsChanged_ = false;
  bool layoutReady_ = false;
  bool written_ = false;  // the close is on its way: a second "登録" writes nothing
};

}  // namespace qor
