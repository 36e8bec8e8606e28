#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "framework/list_record.h"
#include "framework/stored_time.h"
#include "framework/user_record.h"
#include "messaging/common/item_store.h"

namespace qor {

inline constexpr uint8_t kKindTelMemo = 1;
// A telephone memo is never confidential.
inline constexpr uint8_t kTypeTelMemo = 2;

// The caller's name (the memo's title) and the telephone number, in CP932 bytes.
inline constexpr size_t kCallerBytes = kTitleBytes;
inline constexpr size_t kTelNumberBytes = 20;

// What the caller asked for: the radio buttons 1126, 1127 and 1128.
enum class TelRequest : uint8_t {
  kNone = 0,
  kCallBack = 1,       // 電話をいただきたい
  kWillCallAgain = 2,  // また電話します
  kHasMessage = 3,     // 伝言があります
};

// The text of a request's radio button ("" for kNone).
std::string_view TelRequestText(TelRequest request);

// A memo as the form takes it down.
struct TelMemo {
  std::string caller;     // at most kCallerBytes
  std::string telNumber;  // at most kTelNumberBytes
  TelRequest request = TelRequest::kNone;
  std::string text;       // lines ended by "\n" or CR LF; empty writes no body files
};

// The list record of a memo: kind 1, type 2, the other party, numbers A and B, the
// written time, the request, the telephone number and the caller as title (both cut to
// their limits); everything else zero.
ListRecord TelMemoRecord(const TelMemo& memo, const UserRecord& peer, int16_t numberA,
                         int16_t numberB, const ListTime& written);

}  // namespace qor
