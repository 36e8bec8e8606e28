#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "framework/stored_time.h"

namespace qor {

// A memo as the memo store holds it: one 256-byte list record of memolst.qor (the
// ListRecord layout) of which a memo uses type, numbers A and B, the registration and
// update times, the title and the revision count; every other byte is zero.
class MemoRecord {
 public:
  static constexpr size_t kTitleBytes = 50;
  static constexpr uint8_t kMemoType = 2;  // the title is stored shifted

  // Where a memo's fields lie in its list record.
  static constexpr size_t kTypeOffset = 2, kPeerNumberOffset = 12;
  static constexpr size_t kNumberAOffset = 36, kNumberBOffset = 38;
  static constexpr size_t kUpdateOffset = 58;
  static constexpr size_t kTitleOffset = 76, kTitleWidth = kTitleBytes + 1;
  static constexpr size_t kRevisionCountOffset = 150;

  MemoRecord() = default;
  // A stored record found at offset; a title of type 2 or 3 is unshifted.
  MemoRecord(std::string_view record, int64_t offset);

  // "%04d/%02d/%02d %02d:%02d" of the registration; of the update, or "" before any.
  std::string GetRegistrationText() const;
  std::string GetUpdateText() const;

  // The title as the record stores it: cut to 50 CP932 bytes, never inside a character.
  // False, the title unchanged, when the text has no CP932 form.
  bool SetTitle(const std::string& text);

  // The record of a new memo: zero-filled, type 2, the number as A and B; nullopt when a
  // text has no CP932 form.
  std::optional<std::string> Pack() const;
  // Writes type 2, the revision count, the update time and the title into a stored record;
  // every other byte stays.
  bool WriteUpdatedFields(std::string& record) const;
  // True for the stored record of this memo: number A, number B and the peer (none) match.
  bool IsStoredIn(std::string_view record) const;

  // The current local time as a memo stores it: six fields, the rest zero.
  static ListTime Now();

  int16_t revisionCount = 1;
  ListTime registered;  // full year, month 1-12
  ListTime updated;     // day 0: never updated
  int16_t type = kMemoType;
  int16_t number = 0;
  int64_t recordOffset = 0;  // in memolst.qor
  std::string title;         // plain text
};

}  // namespace qor
