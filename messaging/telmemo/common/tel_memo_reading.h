#pragma once

#include <string>

#include "framework/connect_args.h"
#include "framework/list_record.h"
#include "messaging/common/item_store.h"
#include "messaging/telmemo/common/tel_memo.h"

namespace qor {

// 1 found, 0 not found or the list missing, -1 the list's length is wrong (the format
// message was shown). Target is left as it was unless found.
int LoadTelMemoRecord(ListRecord* target, const std::string& path, int number, RecordKey key);

// Where a memo viewer reads from: the received side by number B from rcvlst.qor and
// rcv%04d.txt, the sent side by number A from sndlst.qor and snd%04d.txt.
using TelMemoSide = ItemSide;

// One memo as a viewer shows it; reads only, writes nothing.
class TelMemoReading {
 public:
  TelMemoReading(TelMemoSide side, const ConnectArgs& args);

  // Looks the memo up in the own list; the LoadTelMemoRecord result.
  int Load();

  // The last Load's result (0 before it).
  int LoadResult() const { return loaded_; }
  bool Found() const { return loaded_ == 1; }
  const ListRecord& Record() const { return record_; }
  // The record's number compared on this side (the command line's).
  int Number() const { return number_; }
  std::string ListPath() const;
  // The own body file; "" when no memo was found, so that a body numbered 0 never shows.
  std::string BodyPath() const;
  // The written time, all zero when not found.
  std::string WrittenTimeText() const;
  // The peer's name as the form shows it: followed by "様へ" on the sent side.
  std::string PeerText() const;
  // A request outside 1 to 3 marks nothing.
  TelRequest Request() const;

 private:
  TelMemoSide side_;
  std::string folder_;  // without the trailing separator
  int number_;
  ListRecord record_;
  int loaded_ = 0;
};

}  // namespace qor
