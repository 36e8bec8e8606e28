#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "framework/item_list.h"
#include "framework/list_column.h"
#include "messaging/common/item_store.h"
#include "platform/held_folder.h"

// What the received and sent lists' models share: the records of the user's list file, loaded
// under the list's lock file, and whether the file changed since.
namespace qor {

// The folder without its trailing separators.
std::string WithoutTrailingSeparator(std::string folder);

// A viewer's line: program + " QorConnect <main> <frame> <folder> <ini> <number> <login>",
// the folder without its trailing separator.
std::string ViewerCommandLine(const std::string& program, int mainWindow, int frameWindow,
                              const std::string& userFolder, const std::string& iniName, int number,
                              const std::string& loginName);

// The five columns of both lists: 状態 (with the kind's ItemImage, blank once the window opened
// the item), 送信日時, the peer's heading (a literal: the columns keep a view of it), タイトル,
// 受信日時.
std::vector<ListColumn<ListRecord>> ItemColumns(std::string_view peerHeading);

// The images of the lists' state column, in the order of the window's images.
enum ItemImage : int { kTelephoneMemoImage, kMailImage };

class ItemListStore {
 public:
  // Both lists show the newest item first.
  static constexpr ListRowOrder kRowOrder = ListRowOrder::kNewestFirst;

  // ItemList::Load under the list's lock (rcvlst.loc, sndlst.loc): 1 loaded (empty when the
  // file is missing), -1 when the lock could not be taken (the records stay as they were) or
  // the length is not a whole number of records or more than the counter's 9999 numbers
  // (refused unread: no records; the path and
  // "ファイルの形式が違います" shown once for each change of the file, not at every reload of
  // the same file).
  int Load();
  // IsListFileUnchanged: the file's last-write time and size are those of the last load.
  bool IsListFileUnchanged() const;

  ItemList& Items() { return items_; }
  const ItemList& Items() const { return items_; }
  int Count() const { return items_.GetSize(); }
  const std::string& UserFolder() const { return userFolder_; }
  const std::string& ListPath() const { return items_.path; }
  int OwnNumber() const { return ownNumber_; }

  // The row's colour flag: '1' when confidentialColour is on and the type is 1 or 3, else '0'.
  static char RowFlag(const ListRecord& record, bool confidentialColour) {
    return confidentialColour && IsConfidential(record) ? '1' : '0';
  }
  // Types 1 and 3 ask the password before they open or go into a log.
  static bool IsConfidential(const ListRecord& record) { return record.type == 1 || record.type == 3; }

 protected:
  // userFolder: the user's folder (with or without its trailing separator); lockText: the own
  // three-digit folder text, which also gives the own user number.
  ItemListStore(const std::string& userFolder, std::string lockText, ItemFile listFile);
  ~ItemListStore() = default;

  void ClearMarks();

  std::string userFolder_;  // without its trailing separator
  std::string networkFolder_;
  std::string lockText_;
  int ownNumber_ = 0;
  ItemList items_;
  bool loadedOnce_ = false;

 private:
  struct Stamp {
    int64_t lastWrite = 0;
    int64_t size = -1;  // -1: no file
    bool operator==(const Stamp&) const = default;
  };
  Stamp CurrentStamp() const;

  std::string lockName_;
  // The list's folder, held for the stamp asked at every poll.
  mutable HeldFolder listFolder_;
  Stamp loaded_;
  Stamp reportedBadLength_;
  bool reportedBad_ = false;
};

}  // namespace qor
