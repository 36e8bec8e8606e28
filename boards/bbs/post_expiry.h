#pragma once

#include <string>

#include "framework/record_layout.h"

namespace qor {

inline constexpr char kExpiryInvalidMessage[] = "有効期限を正しく指定して下さい";
inline constexpr char kExpiryMonthMessage[] = "月を正しく指定して下さい";

// The post entry's expiry from its three texts (an empty text counts as 0): none when all
// are 0, else a real calendar date with a four-digit year, past days included. A refusal
// carries the message the entry shows; nothing is written then.
struct PostExpiry {
  // The text a refusal puts the caret back into.
  enum class Field { kNone, kYear, kMonth, kDay };

  bool valid = false;
  ListDate date;        // day 0: no expiry
  std::string message;  // why it was refused
  Field field = Field::kNone;

  static PostExpiry Check(const std::string& year, const std::string& month,
                          const std::string& day);
};

}  // namespace qor
