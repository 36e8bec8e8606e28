#pragma once

#include <map>
#include <string>
#include <vector>

#include "framework/user_list.h"
#include "messaging/common/address_book.h"
#include "messaging/message/common/message_send_report.h"
#include "messaging/message/common/sender_document.h"

// The instant message sender without its window: the logged-in users it offers and the
// writing of the message files. The window shows the candidates, keeps the selection and
// the text, and asks.
namespace qor {

class MessageSender : public SenderDocument {
 public:
  MessageSender(const ConnectArgs& args, const UserRecord& own) : SenderDocument(args, own) {}

  // The logged-in users of the user directory, in its order. Returns their count.
  int LoadRecipientList() { return LoadCandidates(true); }

  // The address book of 同報: the composer's groups in the own folder, deleted as the
  // composer deletes them (under grplst.loc, through grplst.Sav), so that a deletion never
  // meets another one or shares its temporary copy with the memo store's SaveFile.Sav.
  // After 選択 its MemberNumbers() go to Recipients().SelectItemsByData.
  AddressBook GroupBook() const { return AddressBook(OwnFolder(), Own(), kComposerGroupDeletion); }
  // Every registered user, logged in or not: the members a group editor offers.
  UserList RegisteredUsers() const;

  // Writes the message to each recipient of the given rows in ascending order. A recipient
  // who is not logged in, or whose last message still waits, gets nothing; with exactly
  // one selected and not logged in, the recipient list is loaded again. A recipient that an
  // earlier call wrote the same message for gets nothing again (kDelivered): after a send
  // that missed someone the window stays open with its selection. message: the text as
  // typed, lines ended by "\n" or CR LF.
  MessageSendReport WriteMessageFiles(const std::vector<int>& rows, const std::string& message);

 private:
  // The message written for each user number by this sender.
  std::map<int32_t, std::string> written_;
};

}  // namespace qor
