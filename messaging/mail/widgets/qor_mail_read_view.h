#pragma once

#include <QWidget>

#include "framework/widgets/qor_view.h"
#include "framework/widgets/view_font.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPagedPaintDevice;
class QPushButton;

namespace qor {

class CQorFrame;
class CQorMailReadDoc;
class CTextFileEdit;
struct MailViewerForm;

// The form (dialog 101) of both mail viewers: date, peer, subject, attachments and the two
// body edits, one wrapping at the right edge and one not, of which one is shown. The
// received side answers the mail, opens and saves its attachments and prints it; the sent
// side only shows it.
class CQorMailReadView : public QWidget, public CQorView {
  Q_OBJECT
 public:
  enum Control : int {
    kDialogId = 101,
    kSubject = 1000,
    kAttachmentLabel = 1001,
    kToggle = 1004,
    kWrappedBody = 1005,
    kSave = 1006,
    kOpen = 1007,
    kCopy = 1008,
    kWrapSwitch = 1011,
    kUnwrappedBody = 1014,
    kAttachments = 1015,
    kDate = 1150,
    kPeer = 1151,
  };
  enum Command : int {
    kIdReply = 32771,
    kIdQuotedReply = 32772,
    kIdForward = 32773,
    kIdReceivedFont = 32774,
    kIdOkMail = 32776,
    kIdNgMail = 32777,
    kIdSentFont = 32771,
  };

  CQorMailReadView(CQorFrame* frame, CQorMailReadDoc* document);
  ~CQorMailReadView() override;

  void OnInitialUpdate() override;
  void OnRelayedMessage(unsigned message) override;
  void OnDestroyView() override;

  // The printout of the mail: on every page the three header lines and an empty line, then
  // the unwrapped body's lines. False when painting could not begin.
  bool PrintMail(QPagedPaintDevice* device) const;
  CTextFileEdit* VisibleBodyEdit() const;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void AddCommands();
  void AddReceivedMenus();
  void ShowMail();
  void FillAttachmentList();
  // The attachment index of the selected line, -1 when none is selected.
  int SelectedAttachment() const;
  void OnOpenAttachment();
  void OnSaveAttachment();
  void OnToggleAttachmentDisplay();
  void OnWrapSwitch();
  void OnViewFont();
  // kIdFilePrint, kIdFilePrintDirect or kIdFilePrintPreview.
  void OnPrint(int command);
  void StartComposerForReply(int mode);
  void SendQuickAnswer(bool ok);
  void UpdateCopyCommand();
  void ApplyFont();

  CQorFrame* frame_;
  CQorMailReadDoc* document_;
  const MailViewerForm& form_;
  CViewFont font_;
  QLabel* date_;
  QLabel* peer_;
  QLineEdit* subject_;
  QLabel* attachmentLabel_;
  QListWidget* attachments_;
  QPushButton* toggle_;
  QPushButton* save_ = nullptr;
  QPushButton* open_ = nullptr;
  QPushButton* copy_ = nullptr;
  QPushButton* wrapSwitch_ = nullptr;
  CTextFileEdit* wrapped_;
  CTextFileEdit* unwrapped_;
  bool hasAttachments_ = false;
  bool layoutReady_ = false;
};

}  // namespace qor
