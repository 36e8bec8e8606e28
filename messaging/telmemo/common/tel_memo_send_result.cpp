#include "messaging/telmemo/common/tel_memo_send_result.h"

namespace qor {

std::string TelMemoSendResult::FailureText() const {
  return selected_ ? report_.FailureTextWithReached() : std::string();
}

}  // namespace qor
