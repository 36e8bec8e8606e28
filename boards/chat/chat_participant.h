#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qor {

// One participant of the chat room: a 64-byte record of USER.QOR in the UserRecord layout
// (handle in the name field, the number's three digits, the number, no login name).
struct ChatParticipant {
  static constexpr size_t kSize = 64;
  static constexpr size_t kMaxHandleBytes = 20;

  std::string handle;  // UTF-8
  std::string numberText;
  int16_t number = 0;

  // Registration hands out 1..999; any other number names no participant.
  bool HasUserNumber() const { return number >= 1 && number <= 999; }

  static ChatParticipant FromRecord(std::string_view record);
  // The record bytes; nullopt when the handle has no CP932 form.
  std::optional<std::string> Pack() const;
};

}  // namespace qor
