#pragma once

#include <cstdint>
#include <string>

#include "framework/attachment_list.h"
#include "framework/item_list.h"
#include "framework/list_record.h"

// Changes of single records of the item lists in place, and the files an item leaves behind.
// A record is found by its number A, number B and peer, never by one number alone; a record
// rewritten in place keeps every byte it does not change.
namespace qor {

// Which of the item's records a rewrite looks for: the record itself in its own list, or the
// other party's copy in that party's list (whose peer is ownNumber).
struct ItemMatch {
  int16_t numberA = 0;
  int16_t numberB = 0;
  int16_t peerNumber = 0;

  // The record's own match.
  static ItemMatch Own(const ListRecord& record) {
    return {record.numberA, record.numberB, record.peerNumber};
  }
  // The match of the other party's copy of the record.
  static ItemMatch Peer(const ListRecord& record, int ownNumber) {
    return {record.numberA, record.numberB, static_cast<int16_t>(ownNumber)};
  }
  bool Matches(const std::string& bytes) const;
  bool Matches(const ListRecord& record) const {
    return record.numberA == numberA && record.numberB == numberB && record.peerNumber == peerNumber;
  }
};

// The index of the list's first record that matches; -1 when none does.
int IndexOfItem(const ItemList& list, const ItemMatch& match);

// SetReadTimeNow: the read time becomes the clock's local time (year, month 1-12, day, hour,
// minute, second); the day of the week, day of the year and daylight flag stay.
void SetReadTimeNow(ListRecord& record);

// GetReadDateText: "%04d/%02d/%02d %02d:%02d" of the read time; "" when its day is 0.
std::string GetReadDateText(const ListRecord& record);

// Writes the record's state and read time over the matching record of the list file (the
// one at its offset when it still matches there). False when the list could not be opened
// or holds no match; nothing is written then.
bool WriteBackRecord(const ListRecord& record, const ItemMatch& match, const std::string& path);

// RewriteRecord: the record at index of the list, written back into its own list.
bool RewriteRecord(const ItemList& list, int index);

// The sent list of a peer: network folder + "%03d/sndlst.qor"; "" unless the peer number is
// 1..999, so that no path is formed from anything else.
std::string PeerSentListPath(const std::string& networkFolder, int peerNumber);
// The file name in a peer's folder, on the same terms.
std::string PeerListPath(const std::string& networkFolder, int peerNumber, const std::string& name);

// MarkRecordDeleted: sets state 2 in the matching record of another user's list, under that
// list's lock (its path up to the last "." + ".loc") with lockText. False when the lock, the
// open or the length failed (the length message shown); true also when nothing matched.
bool MarkRecordDeleted(const std::string& path, const ItemMatch& match, const std::string& lockText);

// DeleteAttachmentFiles: deletes each entry's stored copy beside the list (only names of the
// stored-copy form "att" + four digits + extension, only regular files), empties the list
// and deletes its file. The number of entries it had.
int DeleteAttachmentFiles(AttachmentList& list);

}  // namespace qor
