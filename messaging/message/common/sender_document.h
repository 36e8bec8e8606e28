#pragma once

#include <string>
#include <vector>

#include "framework/connect_args.h"
#include "framework/user_record.h"
#include "messaging/message/common/recipient_candidates.h"

namespace qor {

// The question asked before a send when the user settings' MailSend is set.
inline constexpr const char* kSendQuestion = "送信しますか？";

// What the documents of the message sender and the telephone memo sender share: the
// confirm flag, the recipient candidates in the order of the user directory, the user
// preselected by RecipientNumber, and the folders derived from UserFolder.
class SenderDocument {
 public:
  // Non-zero: ask kSendQuestion (OK, Cancel) before sending.
  int ConfirmFlag() const { return confirmFlag_; }

  const RecipientCandidates& Recipients() const { return candidates_; }

  // The rows to select once the candidates are loaded: the user of RecipientNumber when
  // listed.
  std::vector<int> InitialSelection() const;

  // A send is possible while a recipient is selected and the text it needs (the message,
  // the caller) is not empty.
  static bool CanSend(size_t selectedCount, const std::string& text);

  const UserRecord& Own() const { return own_; }

 protected:
  // args: the program's command line (UserFolder, IniName, RecipientNumber); own: the
  // sender's own record. Reads MailSend from the user settings.
  SenderDocument(const ConnectArgs& args, const UserRecord& own);

  int LoadCandidates(bool loggedInOnly) { return candidates_.Load(userDirectory_, loggedInOnly); }

  const std::string& NetDir() const { return netDir_; }      // "" without a user folder
  const std::string& OwnFolder() const { return ownFolder_; }  // UserFolder without its "/"

 private:
  std::string userDirectory_;
  std::string netDir_;
  std::string ownFolder_;
  UserRecord own_;
  int recipientNumber_ = 0;
  int confirmFlag_ = 0;
  RecipientCandidates candidates_;
};

}  // namespace qor
