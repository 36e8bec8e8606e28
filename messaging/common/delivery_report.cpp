/*
 * Sums up a delivery as complete or not and builds the text shown for a failure. A refusal takes
 * precedence over the recipients in both.
 */
#include "messaging/common/delivery_report.h"

namespace qor {

// The text must not be empty, because IsRefused goes by it alone.
DeliveryReport DeliveryReport::Refused(const std::string& text) {
  DeliveryReport report;
  report.refusal_ = text;
  return report;
}

bool DeliveryReport::Complete() const {
  // A refused report has no recipients, so the loop alone would call it complete.
  if (IsRefused()) return false;
  for (const RecipientReport& recipient : recipients_) {
    if (!recipient.Complete()) return false;
  }
  return true;
}

namespace {

struct StopText {
  RecipientReport::Stop stop;
  const char* text;  // after the recipient's name
};

// The kNone text serves a recipient whose delivery ran to its end but left some paths unwritten.
constexpr StopText kStopTexts[] = {
    {RecipientReport::Stop::kNone, "様：書き込めなかったファイル"},
    {RecipientReport::Stop::kNoUserFolder, "様：ユーザーフォルダがありません"},
    {RecipientReport::Stop::kNumbersUsedUp, "様：空いている番号がありません"},
    {RecipientReport::Stop::kStepFailed, "様：送信できませんでした"},
};

const char* TextOf(RecipientReport::Stop stop) {
  for (const StopText& entry : kStopTexts) {
    if (entry.stop == stop) return entry.text;
  }
  return "";
}

}  // namespace

std::string DeliveryReport::FailureText() const {
  if (IsRefused()) return refusal_;
  std::string text;
  for (const RecipientReport& recipient : recipients_) {
    if (recipient.Complete()) continue;
    text += "\n" + recipient.recipient.name + TextOf(recipient.stop);
    for (const std::string& path : recipient.unwritten) text += "\n  " + path;
  }
  // With no incomplete recipient the result stays empty instead of being a heading with nothing
  // below it.
  if (text.empty()) return text;
  return itemWord_ + "を送信できなかった宛先があります。" + text;
}

}  // namespace qor
