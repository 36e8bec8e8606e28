/*
 * Installs a message presenter that records each request and answers from a queue; the presenter
 * holds this object's address, so the destructor takes it out again.
 */
#include "support/message_capture.h"

namespace qor::test {

MessageCapture::MessageCapture(std::deque<MessageAnswer> answers) : answers_(std::move(answers)) {
  SetMessagePresenter([this](const MessageRequest& request) {
    shown_.push_back(request);
    // Runs after the request is recorded and before the queue is looked at, so the hook can read
    // the box in Shown() and still supply its answer.
    if (onShown_) onShown_();
    if (answers_.empty()) return AnswersOf(request.buttons).front();
    const MessageAnswer answer = answers_.front();
    answers_.pop_front();
    return answer;
  });
}

MessageCapture::~MessageCapture() { SetMessagePresenter(nullptr); }

std::vector<std::string> MessageCapture::Texts() const {
  std::vector<std::string> texts;
  for (const MessageRequest& request : shown_) texts.push_back(request.text);
  return texts;
}

}  // namespace qor::test
