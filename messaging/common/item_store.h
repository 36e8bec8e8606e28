#pragma once

#include <cstdint>
#include <string>

#include "framework/list_record.h"
#include "framework/record_file.h"
#include "framework/user_record.h"
#include "platform/shared_file.h"

// The item files of a user folder: the received and sent lists, their counters, bodies
// and attachment lists, and the new-mail marker.
namespace qor {

enum class ItemFile {
  kReceivedList,         // rcvlst.qor
  kSentList,             // sndlst.qor
  kReceivedCounter,      // rcvnum.qor: numbers B
  kSentCounter,          // sndnum.qor: numbers A
  kAttachmentCounter,    // filnum.qor
  kReceivedBody,         // rcv%04d.txt, number B
  kSentBody,             // snd%04d.txt, number A
  kReceivedAttachments,  // fil%04d.lst, number B
  kSentAttachments,      // sfl%04d.lst, number A
  kMailMarker,           // mail.qor
};

// The file's name; numbered files take the number as four digits.
std::string ItemFileName(ItemFile file, int number = 0);
std::string ItemFilePath(const std::string& folder, ItemFile file, int number = 0);

// Which number of a record a lookup compares.
enum class RecordKey { kNumberA, kNumberB };

// The two sides of an item: the recipient's copy, found by number B, and the sender's,
// found by number A.
enum class ItemSide { kReceived, kSent };

// Where one side keeps an item: its list, the number compared there, the body and the
// attachment list (numbered with that number).
struct ItemSideFiles {
  ItemFile list;
  RecordKey key;
  ItemFile body;
  ItemFile attachments;
};
const ItemSideFiles& FilesOfSide(ItemSide side);

// Mail kind in a list record, and the two mail types.
inline constexpr uint8_t kKindMail = 2;
inline constexpr uint8_t kTypePlain = 2;
inline constexpr uint8_t kTypeConfidential = 3;

// Width of a list record's title in CP932 bytes.
inline constexpr size_t kTitleBytes = ListRecord::kTitleWidth - 1;

// A title cut to kTitleBytes without splitting a character.
std::string CutTitle(const std::string& title);

// prefix ("RE:", "FWD:", "OK:", "NG:") + title, cut like CutTitle.
std::string PrefixedTitle(const std::string& prefix, const std::string& title);

// The record a mail writer appends: kind mail, the type, the other party, both numbers
// and the title; everything else zero.
ListRecord MailRecord(uint8_t type, const UserRecord& peer, int16_t numberA, int16_t numberB,
                      const std::string& title);

// Appends the record with the written time set to now, state and second time zero.
// False when the list could not be opened or written; a failed write leaves the list at
// its former length so that no partial record remains.
bool AppendListRecord(const ListRecord& record, const std::string& path);
// The same with the given written time (one time for every record of a send).
bool AppendListRecord(const ListRecord& record, const std::string& path, const ListTime& written);

// How an append opens a list: for writing, exclusively, created when missing, never
// truncated (it reads too).
inline constexpr unsigned kListAppendFlags = kModeCreate | kModeNoTruncate | kModeWrite | kShareExclusive;

// The same append into a list that the caller holds open with kListAppendFlags: at the end
// the open found (its lock keeps it there). The list's new length in *length (when given).
bool AppendListRecord(const ListRecord& record, SharedFile& held, const ListTime& written,
                      int64_t* length = nullptr);

// Fills target from the first record whose key number equals number: kFound; kMissing when
// none has it or the list could not be opened (target untouched); kBadFormat when the list's
// length is not a multiple of the record size (the format message was shown).
// The target's own expiry stays unless expiry is kTake (the post entry shows the stored one).
enum class RecordExpiry { kKeep, kTake };
RecordLookup LoadRecordByNumber(ListRecord* target, const std::string& path, int number, RecordKey key,
                                RecordExpiry expiry = RecordExpiry::kKeep);

}  // namespace qor
