#pragma once

#include <optional>
#include <string>

#include "boards/chat/chat_participant.h"
#include "boards/chat/chat_participant_list.h"
#include "boards/chat/chat_text_file.h"

namespace qor {

// One participant's side of the room in the folder cha of the network folder: its lines,
// its read position, the poll count, the participant list and the log.
class ChatRoom {
 public:
  // chatFolder ends with its separator.
  ChatRoom(std::string chatFolder, ChatParticipant self);

  // The folder cha, made when missing (an existing one is fine).
  static bool CreateFolder(const std::string& chatFolder);

  // The handle the room knows: the typed one, or the display name when none was typed.
  static std::string HandleFor(const std::string& typed, const std::string& displayName);

  // The participant record appended to USER.QOR and the list loaded, in one hold. False when
  // the record was not written.
  bool Enter();
  // The entry line "%sさんが入ってきたよ～。" appended, and in the same hold of CHAT.QOR the
  // text read as ReadNew(lastLines) reads it. *announced (when given) tells whether the line
  // was written.
  std::optional<std::string> AnnounceEntry(size_t lastLines = 0, bool* announced = nullptr);
  // "%s>%s" with the handle and the text; an empty text writes nothing (false).
  bool Send(const std::string& text) const;
  // The exit line, then the own records removed; the last to leave deletes CHAT.QOR.
  ChatParticipantList::LeaveResult Leave();

  // The text appended since the last read, decoded (UTF-8); also into the log when logging.
  // With lastLines, only its last lastLines lines.
  std::optional<std::string> ReadNew(size_t lastLines = 0);
  // One tick of timer 1 with the period ChatCheckSec: true when the conversation is to be
  // read now (every period-th tick from the second; never with period 0).
  bool PollDue(int period);

  // USER.QOR changed since the list was loaded: loaded again, true.
  bool ReloadParticipantsIfChanged();
  const ChatParticipantList& Participants() const { return participants_; }

  // Logging: the text read from now on is appended to path ("" switches it off).
  void SetLogPath(std::string path) { logPath_ = std::move(path); }
  bool IsLogging() const { return !logPath_.empty(); }

  const ChatParticipant& Self() const { return self_; }
  const std::string& Folder() const { return folder_; }
  const ChatTextFile& Conversation() const { return text_; }

 private:
  // The line in CP932 with its CR LF; nullopt when the text has no CP932 form.
  static std::optional<std::string> Line(const std::string& utf8);
  bool AppendLine(const std::string& utf8) const;
  // Text read from CHAT.QOR (CP932): into the log when logging, then decoded.
  std::optional<std::string> Taken(const std::optional<std::string>& bytes) const;

  std::string folder_;
  ChatParticipant self_;
  ChatTextFile text_;
  ChatParticipantList participants_;
  std::string logPath_;
  int pollCounter_ = 1;
};

}  // namespace qor
