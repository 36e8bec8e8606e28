#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "framework/record_array.h"
#include "framework/record_layout.h"
#include "framework/stored_time.h"

namespace qor {

// The values of a list record's state, kind and type bytes. The bytes stay bytes: a loader
// may keep other values (a read post's state 9), and a reader treats type 1 like kMarked.
enum class ItemState : uint8_t { kUnread = 0, kRead = 1, kDeleted = 2 };
enum class ItemKind : uint8_t { kNone = 0, kTelephoneMemo = 1, kMail = 2, kPost = 3 };
enum class ItemType : uint8_t { kPlain = 2, kMarked = 3 };

template <class Value>
constexpr uint8_t ToByte(Value value) {
  return static_cast<uint8_t>(value);
}

// The 256-byte record of the received and sent lists, the group, memo and board lists and
// the post lists. Times and dates are held with full years and months 1-12.
class ListRecord {
 public:
  static constexpr size_t kSize = 256;
  // Text field widths on disk, the terminating zero included.
  static constexpr size_t kPeerNameWidth = 22;
  static constexpr size_t kTitleWidth = 51;
  static constexpr size_t kTelNumberWidth = 22;
  // Offsets of the fields that loaders test or set in a record's bytes.
  static constexpr size_t kStateOffset = 0, kKindOffset = 1;
  static constexpr size_t kNumberAOffset = 36, kNumberBOffset = 38;
  static constexpr size_t kExpiryOffset = 170;

  // An expiry date; day 0 means none.
  using Date = ListDate;

  ListRecord() = default;
  // record holds kSize bytes; offset is its byte offset in the list file.
  ListRecord(std::string_view record, int64_t offset);

  const std::string& GetTitle() const { return title; }
  const std::string& GetPeerName() const { return peerName; }
  // "未読", "受信", "削除" for states 0, 1, 2; empty for any other.
  std::string GetStateText() const;
  // The written time as "%04d/%02d/%02d %02d:%02d".
  std::string GetDateText() const;
  // The expiry as "%04d/%02d/%02d"; empty without one.
  std::string GetExpiryText() const;

  // A list file's whole records as read, each decoded at its first access; for a list read
  // from its end, the headBytes before them come from readHead.
  static std::shared_ptr<const StoredRecords<ListRecord>> Stored(
      std::string bytes, size_t headBytes = 0, StoredRecords<ListRecord>::ReadHead readHead = {});
  // Fields of a record's bytes, for loaders that test or set one field of every record.
  static uint8_t StoredState(std::string_view record) {
    return static_cast<uint8_t>(record[kStateOffset]);
  }
  static uint8_t StoredKind(std::string_view record) {
    return static_cast<uint8_t>(record[kKindOffset]);
  }
  static int16_t StoredNumberA(std::string_view record) {
    return fields::ReadInt16(record, kNumberAOffset);
  }
  static int16_t StoredNumberB(std::string_view record) {
    return fields::ReadInt16(record, kNumberBOffset);
  }
  static Date StoredExpiry(std::string_view record);

  // The 256 bytes on disk (the title shifted for types 2 and 3); nullopt when a text has no
  // CP932 form.
  std::optional<std::string> Pack() const;

  uint8_t deleteMark = 0;  // not stored
  uint8_t state = 0;       // 0 unread, 1 read, 2 deleted by the other party
  uint8_t kind = 0;        // 1 telephone memo, 2 mail, 3 board post
  uint8_t type = 0;        // 2 plain, 3 marked
  int16_t peerNumber = 0;
  std::string peerName;
  uint8_t telRequest = 0;
  std::string telNumber;
  int16_t count = 0;
  ListTime writtenTime;
  ListTime secondTime;     // read time, or a memo's update time
  Date expiry;
  int16_t numberA = 0;
  int16_t numberB = 0;
  int64_t recordOffset = 0;  // not stored: where the loader found it
  std::string title;         // plain text
};

}  // namespace qor
