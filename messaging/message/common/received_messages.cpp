#include "messaging/message/common/received_messages.h"

#include "framework/line_ends.h"
#include "framework/started_programs.h"
#include "messaging/message/common/message_file.h"
#include "platform/cp932_codec.h"
#include "platform/file_replacement.h"

namespace qor {

ReceivedMessages::ReceivedMessages(const ConnectArgs& args)
    : args_(args), messagePath_(MessageFile::PathIn(args.userFolder)) {
  const std::string directory = OwnUserDirectoryPath(args);
  if (!directory.empty()) users_.LoadUserList(directory, false);
}

MessageArrival ReceivedMessages::ReadMessageFile() {
  MessageArrival arrival;
  if (messagePath_.empty()) return arrival;
  MessageFile::Taken taken = MessageFile::Take(messagePath_);
  arrival.found = taken.found;
  arrival.deleted = taken.deleted;
  // Returns before the sender is cleared, so a read that finds nothing leaves the last sender open
  // for a reply.
  if (!taken.found) return arrival;
  const std::string plain = MessageFile::PlainBytes(taken.bytes);
  // Cleared before the test for an empty text, so that after an empty file a reply cannot go to
  // the sender of an earlier message.
  senderName_.clear();
  replyNumber_ = 0;
  if (plain.empty()) return arrival;

  const std::string decoded = Cp932Codec::Decode(plain);
  arrival.text = FromCrLf(decoded);
  text_ += arrival.text;
  storedText_ += plain;
  senderName_ = MessageFile::SenderName(decoded);
  // The match is by exact name and the first one wins. A name not in the list leaves the number at
  // 0, for which SenderDocument::InitialSelection selects nobody.
  for (int i = 0; i < users_.GetSize(); ++i) {
    if (users_.GetAt(i).name == senderName_) {
      replyNumber_ = users_.GetAt(i).userNumber;
      break;
    }
  }
  return arrival;
}

std::string ReceivedMessages::ReplyCommandLine(int callerWindow) const {
  return BuildConnectLine("QorMsg", args_.mainWindow, callerWindow, args_.userFolder,
                          args_.iniName, {std::to_string(replyNumber_)}, args_.loginName);
}

bool ReceivedMessages::ReplyToSender(StartedProgramMap& started, int callerWindow) const {
  return StartChildProgram(started, ReplyCommandLine(callerWindow));
}

bool ReceivedMessages::SaveText(const std::string& path) const {
  return ReplaceFileWhole(path, storedText_);
}

}  // namespace qor
