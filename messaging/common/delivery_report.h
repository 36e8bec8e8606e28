#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "framework/user_record.h"

namespace qor {

// What one recipient of a delivery got, and what could not be written for them.
struct RecipientReport {
  enum class Stop {
    kNone,
    kNoUserFolder,    // the recipient's user folder does not exist: nothing was written
    kNumbersUsedUp,   // every number of a counter still names a kept item
    kStepFailed,      // a counter, body, attachment or the received list could not be written
  };

  UserRecord recipient;
  int16_t numberA = 0;
  int16_t numberB = 0;
  // Paths that could not be written: counters, lists, bodies, attachment lists, the marker;
  // the user folder that is not one.
  std::vector<std::string> unwritten;
  // Source paths of the attachments that could not be copied into this recipient's folder:
  // the mail went without them.
  std::vector<std::string> unsentAttachments;
  // The received record was appended: the recipient has the mail (with its files).
  bool delivered = false;
  Stop stop = Stop::kNone;

  bool Complete() const { return delivered && unwritten.empty() && unsentAttachments.empty(); }
};

// The outcome of a delivery that the sending window shows; it stays open unless Complete().
class DeliveryReport {
 public:
  // A delivery refused before any write; text is what the user is told.
  static DeliveryReport Refused(const std::string& text);

  bool IsRefused() const { return !refusal_.empty(); }
  const std::string& Refusal() const { return refusal_; }

  std::vector<RecipientReport>& Recipients() { return recipients_; }
  const std::vector<RecipientReport>& Recipients() const { return recipients_; }

  // The item in the failure text ("メール", "電話メモ").
  void SetItemWord(std::string word) { itemWord_ = std::move(word); }

  // Source paths of the attachments that could not be read: the item went to every
  // recipient without them.
  std::vector<std::string>& UnsentAttachments() { return unsentAttachments_; }
  const std::vector<std::string>& UnsentAttachments() const { return unsentAttachments_; }

  // Not refused, every attachment sent and every recipient complete.
  bool Complete() const;

  // The message for the user: the refusal, or the attachments that nobody got, then the
  // recipients and what was not written or sent for each of them; "" when complete.
  std::string FailureText() const;

  // The user numbers of the recipients that have the item (their received record was
  // written), in delivery order. A sending window that stays open deselects them, so that
  // a second send reaches only the others.
  std::vector<int32_t> ReachedNumbers() const;
  // FailureText, followed by the recipients that have the item and were deselected.
  std::string FailureTextWithReached() const;

 private:
  std::string refusal_;
  std::vector<std::string> unsentAttachments_;
  std::string itemWord_ = "メール";
  std::vector<RecipientReport> recipients_;
};

}  // namespace qor
