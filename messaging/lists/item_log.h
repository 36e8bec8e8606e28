#pragma once

#include <functional>
#include <string>
#include <vector>

#include "framework/list_record.h"
#include "messaging/common/item_store.h"

// The item log of the received and sent lists ("maillog.txt"): for each item a separator of
// 80 "-", a heading line and the body, appended to the chosen file in CP932 with CR LF lines.
namespace qor {

// What differs between the two lists.
struct ItemLogForm {
  const char* mark;       // "【受信】" / "【送信】"
  const char* peerWords;  // "様から" / "様へ"
  ItemFile body;          // kReceivedBody (number B) / kSentBody (number A)
  const char* dialogTitle;

  static const ItemLogForm& Received();
  static const ItemLogForm& Sent();
};

// ExportItemLog: appends the entries of the records in the given order. bodyAllowed decides
// for each record whether its body goes in (a confidential item only after its password); a
// record without a readable body gets its separator and heading only. A body's own CR LF is
// written once, a lone LF as CR LF. False when the log file could not be opened or written.
bool ExportItemLog(const std::string& logPath, const ItemLogForm& form, const std::string& userFolder,
                   const std::vector<const ListRecord*>& records,
                   const std::function<bool(const ListRecord&)>& bodyAllowed);

}  // namespace qor
