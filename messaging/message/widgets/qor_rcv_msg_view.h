#pragma once

#include <QPlainTextEdit>

#include "framework/widgets/qor_view.h"
#include "framework/widgets/view_font.h"

namespace qor {

class CQorFrame;
class CQorRcvMsgDoc;

// The received-message viewer: one read-only text that collects the messages one below
// the other, wrapped at the window's edge, and the reply to the sender of the last one.
class CQorRcvMsgView : public QPlainTextEdit, public CQorView {
  Q_OBJECT
 public:
  enum Command : int {
    kIdReply = 32771,
    kIdFont = 32773,
  };
  static constexpr const char* kFontSection = "RcvMsg";
  static constexpr const char* kSaveCaption = "名前を付けて保存";

  CQorRcvMsgView(CQorFrame* frame, CQorRcvMsgDoc* document);
  ~CQorRcvMsgView() override;

  void OnInitialUpdate() override;
  void OnRelayedMessage(unsigned message) override;
  void OnDestroyView() override;

 private:
  void AddCommands();
  void ReadMessageFile();
  void OnReply();
  void OnSave();
  void OnPrint(bool preview);
  void OnFont();

  CQorFrame* frame_;
  CQorRcvMsgDoc* document_;
  CViewFont font_;
};

}  // namespace qor
