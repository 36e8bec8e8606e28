#include "messaging/common/item_store.h"
#include "platform/clock.h"

#include <array>
#include <cstdio>
#include <ctime>
#include <optional>

#include "framework/network_file.h"
#include "framework/retry_file.h"
#include "platform/cp932_codec.h"
#include "platform/message_box.h"
#include "platform/paths.h"
#include "platform/shared_file.h"

namespace qor {
namespace {

constexpr unsigned kReadFlags = kModeRead | kShareDenyWrite;

struct ItemFileFormat {
  ItemFile file;
  const char* format;
};

constexpr std::array<ItemFileFormat, 10> kItemFiles = {{
    {ItemFile::kReceivedList, NetworkFileName(NetworkFile::kReceivedList).data()},
    {ItemFile::kSentList, NetworkFileName(NetworkFile::kSentList).data()},
    {ItemFile::kReceivedCounter, "rcvnum.qor"},
    {ItemFile::kSentCounter, "sndnum.qor"},
    {ItemFile::kAttachmentCounter, "filnum.qor"},
    {ItemFile::kReceivedBody, "rcv%04d.txt"},
    {ItemFile::kSentBody, "snd%04d.txt"},
    {ItemFile::kReceivedAttachments, "fil%04d.lst"},
    {ItemFile::kSentAttachments, "sfl%04d.lst"},
    {ItemFile::kMailMarker, "mail.qor"},
}};

// Reads the key straight from the raw bytes, low byte first, so that records that do not match are
// never parsed. Bytes 2C 01 at offset 36 give number A 300. The unsigned casts stop a byte of 80
// or above from sign-extending into the other half.
int16_t StoredNumber(const char* record, RecordKey key) {
  const int offset = key == RecordKey::kNumberA ? 36 : 38;
  return static_cast<int16_t>(static_cast<unsigned char>(record[offset]) |
                              static_cast<unsigned char>(record[offset + 1]) << 8);
}

}  // namespace

std::string ItemFileName(ItemFile file, int number) {
  for (const ItemFileFormat& entry : kItemFiles) {
    if (entry.file != file) continue;
    char name[32];
    // Patterns without a placeholder ignore the number; 7 turns "rcv%04d.txt" into rcv0007.txt.
    std::snprintf(name, sizeof name, entry.format, number);
    return name;
  }
  return {};
}

const ItemSideFiles& FilesOfSide(ItemSide side) {
  static const ItemSideFiles received{ItemFile::kReceivedList, RecordKey::kNumberB,
                                      ItemFile::kReceivedBody, ItemFile::kReceivedAttachments};
  static const ItemSideFiles sent{ItemFile::kSentList, RecordKey::kNumberA, ItemFile::kSentBody,
                                  ItemFile::kSentAttachments};
  return side == ItemSide::kReceived ? received : sent;
}

std::string ItemFilePath(const std::string& folder, ItemFile file, int number) {
  return JoinPath(folder, ItemFileName(file, number));
}

std::string CutTitle(const std::string& title) { return Cp932Codec::CutUtf8(title, kTitleBytes); }

// The prefix counts towards the width, so a title that already fills the field loses characters at
// its end.
std::string PrefixedTitle(const std::string& prefix, const std::string& title) {
  return CutTitle(prefix + title);
}

ListRecord MailRecord(uint8_t type, const UserRecord& peer, int16_t numberA, int16_t numberB,
                      const std::string& title) {
  ListRecord record;
  record.kind = kKindMail;
  record.type = type;
  record.peerNumber = peer.userNumber;
  record.peerName = peer.name;
  record.numberA = numberA;
  record.numberB = numberB;
  record.title = CutTitle(title);
  return record;
}

bool AppendListRecord(const ListRecord& record, const std::string& path) {
  return AppendListRecord(record, path, StoredTime::LocalTime(Clock::Now()).ToListTime());
}

bool AppendListRecord(const ListRecord& record, const std::string& path, const ListTime& written) {
  SharedFile file;
  return OpenWithRetry(file, path, kListAppendFlags) && AppendListRecord(record, file, written);
}

bool AppendListRecord(const ListRecord& record, SharedFile& held, const ListTime& written,
                      int64_t* length) {
  ListRecord stored = record;
  stored.state = 0;
  stored.writtenTime = written;
  stored.secondTime = ListTime();
  const std::optional<std::string> bytes = stored.Pack();
  if (!bytes) return false;
  // The one write at the end the open found: the lock keeps it there.
  const int64_t end = held.LengthAtOpen();
  if (end < 0 || !held.WriteAt(bytes->data(), bytes->size(), end)) {
    if (end >= 0) held.SetLength(end);
    return false;
  }
  if (length) *length = end + static_cast<int64_t>(bytes->size());
  return true;
}

RecordLookup LoadRecordByNumber(ListRecord* target, const std::string& path, int number, RecordKey key,
                                RecordExpiry expiry) {
  SharedFile file;
  if (!OpenWithRetry(file, path, kReadFlags)) return RecordLookup::kMissing;
  const int64_t length = file.Length();
  if (length < 0) return RecordLookup::kMissing;
  if (length % static_cast<int64_t>(ListRecord::kSize) != 0) {
    file.Close();
    ShowAppMessage(path + "ファイルの形式が違います", MessageButtons::kOk, MessageIcon::kWarning);
    return RecordLookup::kBadFormat;
  }
  char record[ListRecord::kSize];
  for (int64_t offset = 0;; offset += static_cast<int64_t>(ListRecord::kSize)) {
    if (file.Read(record, sizeof record) != static_cast<int64_t>(sizeof record)) return RecordLookup::kMissing;
    if (StoredNumber(record, key) != number) continue;
    const ListRecord::Date kept = target->expiry;
    *target = ListRecord(std::string_view(record, sizeof record), offset);
    if (expiry == RecordExpiry::kKeep) target->expiry = kept;
    return RecordLookup::kFound;
  }
}

}  // namespace qor
