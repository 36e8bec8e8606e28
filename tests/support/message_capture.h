#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/message_box.h"

namespace qor::test {

// Takes the place of the on-screen boxes while it lives: records every message box and
// answers each with the next given answer, or its first button when none is left.
class MessageCapture {
 public:
  explicit MessageCapture(std::deque<MessageAnswer> answers = {});
  ~MessageCapture();
  MessageCapture(const MessageCapture&) = delete;
  MessageCapture& operator=(const MessageCapture&) = delete;

  void Answer(MessageAnswer answer) { answers_.push_back(answer); }
  // Runs while each box is "open", as whatever the event loop does behind a box would.
  void OnShown(std::function<void()> hook) { onShown_ = std::move(hook); }
  const std::vector<MessageRequest>& Shown() const { return shown_; }
  std::vector<std::string> Texts() const;
  void Clear() { shown_.clear(); }

 private:
  std::deque<MessageAnswer> answers_;
  std::vector<MessageRequest> shown_;
  std::function<void()> onShown_;
};

}  // namespace qor::test
