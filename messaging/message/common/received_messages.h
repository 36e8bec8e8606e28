#pragma once

#include <cstdint>
#include <string>

#include "framework/connect_args.h"
#include "framework/started_program_map.h"
#include "framework/user_list.h"

// The received-message viewer without its window: it takes each waiting message file,
// collects the messages one below the other and answers the sender of the last one. The
// view shows Text(); it is read-only, so Text() is all it holds.
namespace qor {

// What one read of the message file brought.
struct MessageArrival {
  bool found = false;    // a message file was waiting (an empty one too)
  bool deleted = false;  // it is gone now; false: senders still find a message waiting
  std::string text;      // what was appended to the view, "\n" line ends; "" for an empty file
};

class ReceivedMessages {
 public:
  // args: the viewer's command line. Loads the whole user directory (every user; a
  // directory of the wrong length shows its message and gives no users).
  explicit ReceivedMessages(const ConnectArgs& args);

  // ReadMessageFile: takes the waiting message.qor of the own folder, appends its text to
  // the view and finds its sender. Nothing waiting: nothing changes. An empty file is
  // removed, nothing is appended and the reply number becomes 0.
  MessageArrival ReadMessageFile();

  // Everything read so far, in order, lines ended by "\n".
  const std::string& Text() const { return text_; }

  // The sender of the last message read, from the header line of its file (not from the
  // view, which may wrap it), and that user's number in the user directory (0: none).
  const std::string& SenderName() const { return senderName_; }
  int16_t ReplyNumber() const { return replyNumber_; }

  // "QorMsg QorConnect <MainWindow> <callerWindow> <UserFolder> <IniName> <reply number>
  // <LoginName>": the message sender with the last sender preselected.
  std::string ReplyCommandLine(int callerWindow) const;

  // Starts the reply and records it, so that the viewer closes it when it closes. False
  // when nothing started.
  bool ReplyToSender(StartedProgramMap& started, int callerWindow) const;

  // Writes the text exactly as shown: CP932 as received, CR LF, not shifted. False when
  // the file could not be written.
  bool SaveText(const std::string& path) const;

  const std::string& MessagePath() const { return messagePath_; }

 private:
  ConnectArgs args_;
  std::string messagePath_;
  UserList users_;
  std::string text_;
  std::string storedText_;  // the same in CP932 with CR LF, for saving
  std::string senderName_;
  int16_t replyNumber_ = 0;
};

}  // namespace qor
