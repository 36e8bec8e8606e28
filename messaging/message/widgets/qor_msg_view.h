#pragma once

#include <QWidget>
#include <string>

#include "framework/widgets/qor_view.h"
#include "framework/widgets/view_font.h"

class QAction;
class QPlainTextEdit;
class QPushButton;

namespace qor {

class CQorFrame;
class CQorMsgDoc;
class CUserListBox;

// The form of the message sender: the logged-in users to choose from, the message text,
// and its send command, which closes the window once every recipient has the message.
class CQorMsgView : public QWidget, public CQorView {
  Q_OBJECT
 public:
  enum Control : int {
    kDialogId = 101,
    kRecipientLabel = 1150,
    kRecipientList = 1119,
    kGroup = 1012,
    kSelectAll = 1013,
    kMessage = 1005,
    kCut = 1007,
    kCopy = 1008,
    kPaste = 1009,
  };
  enum Command : int {
    kIdSend = 32771,
    kIdFont = 32772,
  };
  static constexpr const char* kFontSection = "Msg";

  CQorMsgView(CQorFrame* frame, CQorMsgDoc* document);
  ~CQorMsgView() override;

  void OnInitialUpdate() override;
  void OnDestroyView() override;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void AddCommands();
  void LoadRecipientList();
  void UpdateSendCommand();
  void OnAddressBook();
  void OnSend();
  void OnFont();

  CQorFrame* frame_;
  CQorMsgDoc* document_;
  CViewFont font_;
  CUserListBox* list_;
  QPushButton* group_;
  QPushButton* selectAll_;
  QPlainTextEdit* message_;
  QPushButton* editButtons_[3];
  QAction* send_ = nullptr;
  bool initialised_ = false;
  bool sent_ = false;  // the window closes: it sends no more
};

}  // namespace qor
