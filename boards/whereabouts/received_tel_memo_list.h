#pragma once

#include <string>

#include "framework/item_list.h"

namespace qor {

// The telephone memos one user received, as the board's memo list shows them: the records
// of the user's received list whose kind is a telephone memo, from the last to the first.
// It reads only; nothing is marked read.
class ReceivedTelMemoList {
 public:
  // Reads NNN/rcvlst.qor of the user's folder without a lock file. A missing list gives no
  // memos; a length that is not whole records is told ("<path>ファイルの形式が違います") and
  // gives none. False when the user's folder is unset.
  bool Load(const std::string& userFolder);

  const ItemList& Memos() const { return memos_; }
  // The memo's body file rcv%04d.txt (number B) in the user's folder.
  std::string BodyPath(int index) const;

  // The list's texts: the other party "様", the caller "様から電話です", and the read time
  // in the written time's form (empty while unread).
  static std::string FromText(const ListRecord& memo);
  static std::string TitleText(const ListRecord& memo);
  static std::string ReadTimeText(const ListRecord& memo);

 private:
  std::string userFolder_;
  ItemList memos_;
};

}  // namespace qor
