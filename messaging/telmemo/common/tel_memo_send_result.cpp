#include "messaging/telmemo/common/tel_memo_send_result.h"

namespace qor {

std::string TelMemoSendResult::FailureText() const {
  if (!selected_) return {};
  if (report_.IsRefused()) return report_.Refusal();
  std::string text;
  for (const RecipientReport& recipient : report_.Recipients()) {
    if (recipient.Complete()) continue;
    text += "\n" + recipient.recipient.name + "様：書き込めなかったファイル";
    for (const std::string& path : recipient.unwritten) text += "\n  " + path;
  }
  return text.empty() ? text : "電話メモを送信できなかった宛先があります。" + text;
}

}  // namespace qor
