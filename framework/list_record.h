#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "framework/stored_time.h"

namespace qor {

// The 256-byte record of the received and sent lists, the group, memo and board lists and
// the post lists. Times and dates are held with full years and months 1-12.
class ListRecord {
 public:
  static constexpr size_t kSize = 256;

  // An expiry date; day 0 means none.
  struct Date {
    int16_t year = 0;
    int16_t month = 1;
    int16_t day = 0;
    bool operator==(const Date&) const = default;
  };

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
