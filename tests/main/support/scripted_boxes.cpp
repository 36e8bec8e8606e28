/*
 * Replaces the message box presenter with a queue of prepared answers while a ScriptedBoxes lives,
 * and sets up the folders and environment of a ScopedPc.
 */
#include "main/support/scripted_boxes.h"

#include <stdlib.h>

#include <filesystem>

ScriptedBoxes::ScriptedBoxes(std::deque<qor::MessageAnswer> answers)
    : answers_(std::move(answers)) {
  qor::SetMessagePresenter([this](const qor::MessageRequest& request) {
    shown_.push_back(request);
    // The request is stored before this check, so a box without a prepared answer is still
    // recorded.
    if (answers_.empty()) return qor::AnswersOf(request.buttons).front();
    const qor::MessageAnswer answer = answers_.front();
    answers_.pop_front();
    return answer;
  });
}

// The presenter captured this object, so it is taken out before the members go.
ScriptedBoxes::~ScriptedBoxes() { qor::SetMessagePresenter(nullptr); }

std::vector<std::string> ScriptedBoxes::Texts() const {
  std::vector<std::string> texts;
  for (const qor::MessageRequest& request : shown_) texts.push_back(request.text);
  return texts;
}

ScopedPc::ScopedPc(const std::string& root) : windir(root + "/win"), rundir(root + "/run") {
  std::filesystem::create_directories(windir);
  std::filesystem::create_directories(rundir);
  setenv("QOR_WINDIR", windir.c_str(), 1);
  setenv("QOR_RUNDIR", rundir.c_str(), 1);
}

ScopedPc::~ScopedPc() {
  unsetenv("QOR_WINDIR");
  unsetenv("QOR_RUNDIR");
}
