#pragma once

#include <QSplitter>
#include <string>

#include "framework/connect_args.h"
#include "framework/widgets/qor_view.h"

namespace qor {

class CChatView;
class CChatuserView;
class CQorChatDoc;
class CQorFrame;

// The frame's client area: the conversation left, the participants right, one row. The
// conversation pane's width and minimum width stay in [Cale] cxCur and cxMin.
class CChatSplitter : public QSplitter, public CQorView {
  Q_OBJECT
 public:
  static constexpr int kIdMessage = 32771;

  CChatSplitter(CQorFrame* frame, CQorChatDoc* document, QWidget* parent = nullptr);
  ~CChatSplitter() override;

  void OnInitialUpdate() override;
  void OnDestroyView() override;

  // Command 32771: QorMsg to the selected participant, or with recipient 0.
  void OnMessage();
  // The QorMsg command line for that recipient (0: none).
  std::string MessageCommandLine(int recipient) const;

  CChatView* ChatView() const { return chat_; }
  CChatuserView* UserView() const { return users_; }

 private:
  CQorFrame* frame_;
  CQorChatDoc* document_;
  const qor::ConnectArgs& args_;
  CChatView* chat_;
  CChatuserView* users_;
  int paneMinimum_ = 0;
};

}  // namespace qor
