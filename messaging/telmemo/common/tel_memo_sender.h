#pragma once

#include <string>
#include <vector>

#include "messaging/common/window_poster.h"
#include "messaging/message/common/sender_document.h"
#include "messaging/telmemo/common/tel_memo.h"
#include "messaging/telmemo/common/tel_memo_send_result.h"

// The telephone memo sender without its window: every registered user as a recipient, the
// texts the form shows, and the delivery of a memo into the recipients' received lists and
// the sender's sent list. The window shows, keeps the selection and the fields, and asks.
namespace qor {

// The caption of the question kSendQuestion asked before a send when MailSend is set.
inline constexpr const char* kTelMemoQuestionCaption = "電話メモ送信";

class TelMemoSender : public SenderDocument {
 public:
  // Reads every registered user (no logged-in test) and takes the time the form shows.
  TelMemoSender(const ConnectArgs& args, const UserRecord& own);

  // The time the form was opened, "%m月%d日 %H時%M分", and the own display name (who took
  // the call).
  const std::string& OpenedTimeText() const { return openedTime_; }
  const std::string& OwnName() const { return Own().name; }

  // The own caller list "telfrom.qor" ("" without a user folder).
  std::string CallerListPath() const;

  // SendTelMemo: the mail delivery's steps (DeliverItem) for each recipient of the given
  // rows in ascending order: numbers A and B (skipping numbers whose files are kept), the
  // bodies (when the text is not empty), the received record, the marker mail.qor and the
  // sent record, all with the moment the send began; then WM_RELOAD_SENT once to
  // MainWindow. A recipient whose own copy could not be written gets no sent copy.
  TelMemoSendResult SendTelMemo(const TelMemo& memo, const std::vector<int>& rows,
                                const WindowPoster& post) const;

 private:
  WindowHandle mainWindow_ = 0;
  std::string openedTime_;
};

}  // namespace qor
