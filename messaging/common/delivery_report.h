#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "framework/user_record.h"

namespace qor {

// What one recipient of a delivery got, and what could not be written for them.
struct RecipientReport {
  UserRecord recipient;
  int16_t numberA = 0;
  int16_t numberB = 0;
  // Paths that could not be written: counters, lists, bodies, attachment lists, the marker;
  // for an attachment that could not be copied, its source path.
  std::vector<std::string> unwritten;
  // False when the recipient was stopped before anything was written for them (a folder
  // text that names no user folder, a counter that yielded 0).
  bool started = false;

  bool Complete() const { return started && unwritten.empty(); }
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

  // Not refused and every recipient complete.
  bool Complete() const;

  // The message for the user: the refusal, or the recipients and what was not written for
  // each of them; "" when complete.
  std::string FailureText() const;

 private:
  std::string refusal_;
  std::vector<RecipientReport> recipients_;
};

}  // namespace qor
