#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "framework/item_list.h"
#include "messaging/lists/item_list_store.h"
#include "framework/list_column.h"

// The model of the received-items list: the records of the user's rcvlst.qor, opening an item
// (marking it read on both sides), deleting items with their files, and the viewers' command
// lines. No Widgets: the window only shows and asks.
namespace qor {

class ReceivedItemStore : public ItemListStore {
 public:
  // userFolder: the user's folder (with or without its trailing separator); lockText: the own
  // three-digit folder text, which also gives the own user number.
  ReceivedItemStore(const std::string& userFolder, std::string lockText);

  // Step 3 of OpenReceivedItem: an unread item gets state 1 and the read time in the own list
  // and in its sender's sent list (that copy only when it is still there). False when the
  // item was not unread (nothing written).
  bool MarkRead(int index);

  // DeleteReceivedItems: removes the records with the delete mark as one compaction under
  // rcvlst.loc (the list held exclusively from the copy to the replace, so an item delivered
  // meanwhile waits and is kept), then marks the senders' copies deleted and deletes the
  // bodies, attachment lists and stored copies of the records removed. 1 deleted; 0 failed
  // after its message, the list as it was and every mark cleared.
  int DeleteReceivedItems();

  // StartItemViewer's line: "QorRMail QorConnect " for a mail (kind 2), else
  // "QorRTel QorConnect ", then "<main> <frame> <folder> <ini> <number> <login>".
  static std::string ItemViewerCommandLine(int kind, int mainWindow, int frameWindow,
                                           const std::string& userFolder, const std::string& iniName,
                                           int number, const std::string& loginName);

  // The sender's sent list of the record ("" when its peer number is not 1..999).
  std::string SenderListPath(const ListRecord& record) const;

  // The five columns: 状態, 送信日時, 送信元, タイトル, 受信日時.
  static const std::vector<ListColumn<ListRecord>>& Columns();

 private:
  bool Fail(const std::string& text);
  void RemoveDependentFiles(const ListRecord& record) const;
};

}  // namespace qor
