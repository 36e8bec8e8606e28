#pragma once

#include <QWidget>
#include <cstdint>

#include "framework/list_record.h"
#include "framework/widgets/qor_view.h"
#include "framework/widgets/view_font.h"
#include "messaging/common/widgets/body_edit_pair.h"
#include "messaging/common/widgets/text_edit_body.h"

class QLineEdit;
class QPushButton;

namespace qor {

class CAttachmentBox;
class CQorFrame;
class CQorMailDoc;
class CRecipientListBox;
class CTextFileEdit;

// The composer's form (dialog 101): recipients, subject, attachments and the two body edits,
// one wrapping at the right edge and one not, of which one is shown.
class CQorMailView : public QWidget, public CQorView {
  Q_OBJECT

 public:
  // The body edits and their buttons are CBodyEditPair's.
  enum Control : int {
    kSubject = 1000, kWrappedBody = CBodyEditPair::kWrappedBody, kLoad = CBodyEditPair::kLoad,
    kCut = CBodyEditPair::kCut, kCopy = CBodyEditPair::kCopy, kPaste = CBodyEditPair::kPaste,
    kQuote = 1010, kWrapSwitch = CBodyEditPair::kWrapSwitch, kGroups = 1012, kSelectAll = 1013,
    kUnwrappedBody = CBodyEditPair::kUnwrappedBody, kRecipients = 1119, kRecipientsLabel = 1150,
  };
  enum Command : int {
    kIdSend = 32772, kIdSendConfidential = 32771, kIdViewFont = 32773,
  };

  CQorMailView(CQorFrame* frame, CQorMailDoc* document);
  ~CQorMailView() override;

  void OnInitialUpdate() override;
  void OnDestroyView() override;

  // 送信 (kPlain) and 親展 (kMarked); a complete send closes the frame.
  void OnSend(ItemType type);
  // The body edit shown (GetVisibleBodyEdit).
  CTextFileEdit* VisibleBodyEdit() const;
  CAttachmentBox* AttachmentBox() const { return box_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void AddCommands();
  void UpdateSendCommands();
  void UpdateEditCommands();
  void OnAddressBook();
  void OnQuote();
  void OnBodyChanged(CTextFileEdit* edit);
  void OnViewFont();
  TextEditBody::Lines LinesOf(const CTextFileEdit* edit) const;

  CQorFrame* frame_;
  CQorMailDoc* document_;
  CViewFont font_;
  CRecipientListBox* recipients_;
  QLineEdit* subject_;
  CAttachmentBox* box_;
  CBodyEditPair* body_;
  CTextFileEdit* wrapped_;
  CTextFileEdit* unwrapped_;
  QPushButton* groups_;
  QPushButton* selectAll_;
  QPushButton* quote_;
  bool layoutReady_ = false;
  bool breaking_ = false;
  bool sent_ = false;  // the window closes: a press before the close sends no more
};

}  // namespace qor
