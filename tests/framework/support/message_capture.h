/*
 * Takes the place of the message presenter while it lives, so a test can read back what was shown
 * and no box waits for a user. The destructor clears the presenter instead of restoring an earlier
 * one, so two captures must not overlap.
 */
#pragma once

#include <string>
#include <vector>

#include "platform/message_box.h"

namespace qor::test {

// Records every message box shown while it lives and answers each with its first button.
class MessageCapture {
 public:
  MessageCapture() {
    SetMessagePresenter([this](const MessageRequest& request) {
      shown_.push_back(request);
      return request.buttons == MessageButtons::kYesNo ||
                     request.buttons == MessageButtons::kYesNoCancel
                 ? MessageAnswer::kYes
                 : MessageAnswer::kOk;
    });
  }
  ~MessageCapture() { SetMessagePresenter(nullptr); }
  // The presenter holds this object's address, so a copy would record nothing, yet its destructor
  // would clear the presenter.
  MessageCapture(const MessageCapture&) = delete;
  MessageCapture& operator=(const MessageCapture&) = delete;

  const std::vector<MessageRequest>& Shown() const { return shown_; }
  std::vector<std::string> Texts() const {
    std::vector<std::string> texts;
    for (const MessageRequest& request : shown_) texts.push_back(request.text);
    return texts;
  }

 private:
  std::vector<MessageRequest> shown_;
};

}  // namespace qor::test
