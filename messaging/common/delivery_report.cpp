#include "messaging/common/delivery_report.h"

namespace qor {

DeliveryReport DeliveryReport::Refused(const std::string& text) {
  DeliveryReport report;
  report.refusal_ = text;
  return report;
}

bool DeliveryReport::Complete() const {
  if (IsRefused()) return false;
  for (const RecipientReport& recipient : recipients_) {
    if (!recipient.Complete()) return false;
  }
  return true;
}

std::string DeliveryReport::FailureText() const {
  if (IsRefused()) return refusal_;
  std::string text;
  for (const RecipientReport& recipient : recipients_) {
    if (recipient.Complete()) continue;
    text += "\n" + recipient.recipient.name +
            (recipient.started ? "様：書き込めなかったファイル" : "様：送信できませんでした");
    for (const std::string& path : recipient.unwritten) text += "\n  " + path;
  }
  if (text.empty()) return text;
  return "メールを送信できなかった宛先があります。" + text;
}

}  // namespace qor
