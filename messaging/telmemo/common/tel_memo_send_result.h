#pragma once

#include <string>

#include "messaging/common/delivery_report.h"

namespace qor {

// The outcome of one send of the telephone memo sender. The window closes only when
// Complete(); otherwise it stays open and shows FailureText() when that is not empty.
class TelMemoSendResult {
 public:
  // No recipient was selected: nothing was written and nothing is told.
  static TelMemoSendResult NothingSelected() { return TelMemoSendResult(); }
  explicit TelMemoSendResult(DeliveryReport report) : selected_(true), report_(std::move(report)) {}

  bool Complete() const { return selected_ && report_.Complete(); }
  bool NothingWasSelected() const { return !selected_; }
  const DeliveryReport& Report() const { return report_; }

  // The refusal, or the recipients not reached and what could not be written for each, then
  // the recipients reached, which the window deselects.
  std::string FailureText() const;

 private:
  TelMemoSendResult() = default;

  bool selected_ = false;
  DeliveryReport report_;
};

}  // namespace qor
