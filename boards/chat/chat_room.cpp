/*
 * Carries one participant through the room: entry into both files, sending, polled reading, and at
 * the end the exit line and the removal of the record. Text goes out through Line, which encodes
 * it to CP932, and comes back through Taken, which logs the raw bytes before decoding them. The
 * read position lives in text_, so AnnounceEntry and ReadNew advance the same one.
 */
#include "boards/chat/chat_room.h"

#include "framework/line_ends.h"
#include "platform/cp932_codec.h"
#include "platform/shared_file.h"
#include "platform/win32_error.h"

namespace qor {

namespace {

constexpr char kChatFile[] = "CHAT.QOR";
constexpr char kUserFile[] = "USER.QOR";
constexpr char kWorkFile[] = "SaveFile.Sav";

}  // namespace

ChatRoom::ChatRoom(std::string chatFolder, ChatParticipant self)
    : folder_(std::move(chatFolder)),
      self_(std::move(self)),
      text_(folder_ + kChatFile),
      participants_(folder_ + kUserFile) {}

bool ChatRoom::CreateFolder(const std::string& chatFolder) {
  std::string path = chatFolder;
  if (!path.empty() && path.back() == '/') path.pop_back();
  int error = 0;
  return CreateSharedFolder(path, &error) || error == kErrorAlreadyExists;
}

std::string ChatRoom::HandleFor(const std::string& typed, const std::string& displayName) {
  return typed.empty() ? displayName : typed;
}

bool ChatRoom::Enter() { return participants_.AppendAndLoad(self_); }

std::optional<std::string> ChatRoom::Line(const std::string& utf8) {
  return Cp932Codec::Encode(utf8 + "\r\n");
}

bool ChatRoom::AppendLine(const std::string& utf8) const {
  const std::optional<std::string> line = Line(utf8);
  return line && text_.Append(*line);
}

std::optional<std::string> ChatRoom::AnnounceEntry(size_t lastLines, bool* announced) {
  const std::optional<std::string> line = Line(self_.handle + "さんが入ってきたよ～。");
  bool appended = false;
  // A handle without a CP932 form costs only the entry line: the room's text is still read, and
  // appended stays false.
  std::optional<std::string> bytes =
      line ? text_.AppendAndReadNew(*line, lastLines, &appended) : text_.ReadNew(lastLines);
  if (announced) *announced = appended;
  return Taken(bytes);
}

bool ChatRoom::Send(const std::string& text) const {
  // A pasted line break keeps the conversation's CR LF line ends.
  return !text.empty() && AppendLine(self_.handle + ">" + ToCrLf(text));
}

ChatParticipantList::LeaveResult ChatRoom::Leave() {
  // The exit line has to come before the removal: appended after the last participant's deletion
  // of CHAT.QOR, it would create the file anew.
  AppendLine(self_.handle + "さんが出ていっちゃたよ～。");
  const auto result =
      ChatParticipantList::Remove(participants_.Path(), folder_ + kWorkFile, self_.number);
  // The room's conversation goes with its last participant.
  if (result == ChatParticipantList::LeaveResult::kRoomEmpty) DeleteSharedFile(text_.Path());
  return result;
}

std::optional<std::string> ChatRoom::ReadNew(size_t lastLines) {
  return Taken(text_.ReadNew(lastLines));
}

std::optional<std::string> ChatRoom::Taken(const std::optional<std::string>& bytes) const {
  if (!bytes) return std::nullopt;
  // A log that cannot be written loses this piece; the conversation goes on.
  if (IsLogging()) ChatTextFile::AppendBytes(logPath_, *bytes);
  return Cp932Codec::Decode(*bytes);
}

bool ChatRoom::PollDue(int period) {
  const bool due = pollCounter_ == 0;
  // The counter starts at 1. With period 3 it runs 1, 2, 0, so ticks 3, 6 and 9 are due; with
  // period 1 the first tick is skipped and later ones are due. Period 0 sets it to 1 and avoids a
  // modulo by zero.
  pollCounter_ = period != 0 ? (pollCounter_ + 1) % period : 1;
  return due;
}

bool ChatRoom::ReloadParticipantsIfChanged() {
  if (!participants_.Changed()) return false;
  // A failed load leaves the list empty, and the caller is still told of the change.
  participants_.Load();
  return true;
}

}  // namespace qor
