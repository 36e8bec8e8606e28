/*
 * Sums up how a sending went and words it for the user. A refusal outranks everything: its text is
 * returned alone. Otherwise the failures come from two levels, the attachments of the whole
 * sending and the shortfalls of single recipients, and the text is empty when neither has one.
 */
#include "messaging/common/delivery_report.h"

#include <utility>

namespace qor {

DeliveryReport DeliveryReport::Refused(const std::string& text) {
  DeliveryReport report;
  report.refusal_ = text;
  return report;
}

// A report without recipients is complete as long as it is not refused and no attachment is
// unsent.
bool DeliveryReport::Complete() const {
  if (IsRefused() || !unsentAttachments_.empty()) return false;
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

constexpr StopText kStopTexts[] = {
    {RecipientReport::Stop::kNone, "様：書き込めなかったファイル"},
    {RecipientReport::Stop::kNoUserFolder, "様：ユーザーフォルダがありません"},
    {RecipientReport::Stop::kNumbersUsedUp, "様：空いている番号がありません"},
    {RecipientReport::Stop::kStepFailed, "様：送信できませんでした"},
};

// A stop without a row in the table leaves the bare name in the message.
const char* TextOf(RecipientReport::Stop stop) {
  for (const StopText& entry : kStopTexts) {
    if (entry.stop == stop) return entry.text;
  }
  return "";
}

}  // namespace

std::string DeliveryReport::FailureText() const {
  if (IsRefused()) return refusal_;
  // Every line brings its newline in front, so a heading and its lines join directly and the text
  // never ends in a blank line.
  std::string unsent;
  for (const std::string& path : unsentAttachments_) unsent += "\n  " + path;
  std::string missed, partial;
  for (const RecipientReport& recipient : recipients_) {
    // A delivered recipient is listed here too when files stayed unwritten, and may appear again
    // in the attachment part.
    if (!recipient.delivered || !recipient.unwritten.empty()) {
      missed += "\n" + recipient.recipient.name + TextOf(recipient.stop);
      for (const std::string& path : recipient.unwritten) missed += "\n  " + path;
    }
    if (!recipient.unsentAttachments.empty()) {
      partial += "\n" + recipient.recipient.name + "様";
      for (const std::string& path : recipient.unsentAttachments) partial += "\n  " + path;
    }
  }
  // Each part that has lines, under its heading.
  const std::pair<std::string, std::string> parts[] = {
      {"送信できなかった添付ファイルがあります。", unsent},
      {itemWord_ + "を送信できなかった宛先があります。", missed},
      {"添付ファイルを送信できなかった宛先があります。", partial},
  };
  std::string text;
  for (const auto& [heading, lines] : parts) {
    if (lines.empty()) continue;
    text += (text.empty() ? "" : "\n") + heading + lines;
  }
  return text;
}

std::vector<int32_t> DeliveryReport::ReachedNumbers() const {
  std::vector<int32_t> numbers;
  for (const RecipientReport& recipient : recipients_) {
    if (recipient.delivered) numbers.push_back(recipient.recipient.userNumber);
  }
  return numbers;
}

std::string DeliveryReport::FailureTextWithReached() const {
  std::string text = FailureText();
  // The reached recipients are added only to a partial failure; a full success stays empty.
  if (text.empty() || IsRefused()) return text;
  std::string reached;
  for (const RecipientReport& recipient : recipients_) {
    if (recipient.delivered) reached += "\n" + recipient.recipient.name + "様";
  }
  // This only words the removal from the selection; ReachedNumbers gives the same recipients by
  // number.
  return reached.empty() ? text : text + "\n送信できた宛先は選択から外しました：" + reached;
}

}  // namespace qor
