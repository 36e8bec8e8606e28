#pragma once

#include <functional>
#include <string>
#include <vector>

#include "framework/list_column.h"
#include "messaging/lists/item_list_store.h"

// The model of the sent-items list: the records of the user's sndlst.qor, deleting items as a
// compaction, withdrawing an unread item from its recipient, and the viewers' command lines.
// No Widgets: the window only shows and asks.
namespace qor {

class SentItemStore : public ItemListStore {
 public:
  // userFolder: the user's folder; lockText: the own three-digit folder text (the lock text
  // of sndlst.loc and of a recipient's rcvlst.loc, and the own user number).
  SentItemStore(const std::string& userFolder, std::string lockText);

  enum class Withdrawal { kWithdrawn, kAlreadyRead, kFailed };

  // DeleteSentItems: removes the records with the delete mark as one compaction under
  // sndlst.loc that reads the list anew (a send appended meanwhile is kept), deletes their
  // bodies and attachment list copies, and for each one unread when loaded asks
  // askWithdraw(record); on true withdraws it. 1 deleted; 0 when the list could not be
  // rewritten (its message shown, no file deleted, every mark cleared).
  int DeleteSentItems(const std::function<bool(const ListRecord&)>& askWithdraw);

  // Withdraws the item from its recipient's rcvlst.qor under that list's rcvlst.loc while the
  // recipient's copy (number A, number B, peer = this user) is unread, then deletes the
  // recipient's body, attachment list and stored copies. kAlreadyRead when the recipient has
  // read it ("送信先でメールを読まれたので、削除できませんでした" shown, nothing changed);
  // kFailed when the recipient's list could not be changed (told, nothing changed).
  Withdrawal Withdraw(const ListRecord& record);

  // StartItemViewer's line: "QorSMail QorConnect " for a mail (kind 2), else
  // "QorSTel QorConnect ", then "<main> <frame> <folder> <ini> <number A> <login>".
  static std::string ItemViewerCommandLine(int kind, int mainWindow, int frameWindow,
                                           const std::string& userFolder, const std::string& iniName,
                                           int number, const std::string& loginName);

  // The five columns: 状態, 送信日時, 送信先, タイトル, 受信日時.
  static const std::vector<ListColumn<ListRecord>>& Columns();

  // The recipient's received list ("" when the peer number is not 1..999).
  std::string RecipientListPath(const ListRecord& record) const;
};

}  // namespace qor
