#pragma once

#include <string>

#include "boards/chat/chat_participant.h"
#include "framework/record_array.h"
#include "platform/file_stamp.h"
#include "platform/held_folder.h"

namespace qor {

// The participants in USER.QOR as last loaded, and the file's stamp at that load.
class ChatParticipantList {
 public:
  // What leaving did to the room.
  enum class LeaveResult {
    kOthersRemain,  // the own records are removed, others are listed
    kRoomEmpty,     // nobody is left (or USER.QOR is gone)
    kNotRemoved,    // USER.QOR could not be held or the work copy not made: nothing changed
  };

  explicit ChatParticipantList(std::string path);

  // LoadChatParticipants: whole records in file order (a shorter tail is ignored), records
  // without a user number 1..999 left out. False when the file could not be read (the list
  // is then empty). The stamp is the one the open found under its hold.
  bool Load();
  // Appends a record at the end of USER.QOR (created only when missing) and loads the list
  // in the same exclusive hold. False when the record was not written (the list is then
  // loaded as Load does).
  bool AppendAndLoad(const ChatParticipant& participant);
  // USER.QOR is no longer what the last load read (time, size or file; gone counts).
  bool Changed() const;

  const RecordArray<ChatParticipant>& Participants() const { return participants_; }
  const std::string& Path() const { return path_; }

  // RemoveChatParticipant: every record of ownNumber leaves USER.QOR. The list is held
  // exclusively from the copy into workPath (created new) until the copy replaces it; with
  // nobody kept, both files are deleted.
  static LeaveResult Remove(const std::string& path, const std::string& workPath, int ownNumber);

 private:
  std::string path_;
  // The records' participants, in file order.
  void TakeRecords(std::string_view bytes);

  // USER.QOR's folder, held (from the first check) for the stamp asked at every check.
  mutable HeldFolder folder_;
  FileStamp stamp_;
  RecordArray<ChatParticipant> participants_;
};

}  // namespace qor
