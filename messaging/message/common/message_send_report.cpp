#include "messaging/message/common/message_send_report.h"

#include <array>

namespace qor {
namespace {

struct OutcomeText {
  MessageOutcome outcome;
  const char* text;
};

// kWritten has no row on purpose: a search for it falls through to the empty text, which callers
// take as nothing to report.
constexpr std::array<OutcomeText, 3> kOutcomeTexts = {{
    {MessageOutcome::kNotLoggedIn, "相手のＭＯＲＵＫＡが起動されていません"},
    {MessageOutcome::kMessageWaiting, "相手のメッセージファイルにメッセージがたまっています"},
    {MessageOutcome::kNotWritten, "メッセージファイルを作成できませんでした："},
}};

bool Reached(MessageOutcome outcome) {
  return outcome == MessageOutcome::kWritten || outcome == MessageOutcome::kDelivered;
}

}  // namespace

MessageSendReport MessageSendReport::Refused(const std::string& text) {
  MessageSendReport report;
  report.refusal_ = text;
  return report;
}

bool MessageSendReport::Complete() const {
  if (IsRefused() || deliveries_.empty()) return false;
  for (const MessageDelivery& delivery : deliveries_) {
    if (!Reached(delivery.outcome)) return false;
  }
  return true;
}

std::string MessageSendReport::OutcomeText(const MessageDelivery& delivery) {
  for (const auto& entry : kOutcomeTexts) {
    if (entry.outcome != delivery.outcome) continue;
    // A file that could not be made is named, so that the user can tell which one.
    return delivery.outcome == MessageOutcome::kNotWritten ? entry.text + delivery.path
                                                           : entry.text;
  }
  return {};
}

std::string MessageSendReport::FailureText() const {
  if (IsRefused()) return refusal_;
  if (deliveries_.empty() || Complete()) return {};
  if (deliveries_.size() == 1) return OutcomeText(deliveries_.front());
  // Those who had it from an earlier send are named apart: they were reached.
  std::string missed, delivered;
  for (const MessageDelivery& delivery : deliveries_) {
    if (delivery.outcome == MessageOutcome::kWritten) continue;
    if (delivery.outcome == MessageOutcome::kDelivered) {
      delivered += "\n" + delivery.recipient.name + "様";
      continue;
    }
    missed += "\n" + delivery.recipient.name + "様：" + OutcomeText(delivery);
  }
  std::string text = "メッセージを送れなかった宛先があります。" + missed;
  if (!delivered.empty()) text += "\nこのメッセージを送信済みの宛先：" + delivered;
  return text;
}

}  // namespace qor
