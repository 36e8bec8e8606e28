#pragma once

#include <deque>
#include <string>
#include <vector>

#include "platform/message_box.h"

// Answers the message boxes of the running test in order and keeps what they showed.
// A box finding no answer left takes its first button.
class ScriptedBoxes {
 public:
  explicit ScriptedBoxes(std::deque<qor::MessageAnswer> answers = {});
  ~ScriptedBoxes();
  ScriptedBoxes(const ScriptedBoxes&) = delete;
  ScriptedBoxes& operator=(const ScriptedBoxes&) = delete;

  void Answer(qor::MessageAnswer answer) { answers_.push_back(answer); }
  const std::vector<qor::MessageRequest>& shown() const { return shown_; }
  std::vector<std::string> Texts() const;
  void Clear() { shown_.clear(); }

 private:
  std::deque<qor::MessageAnswer> answers_;
  std::vector<qor::MessageRequest> shown_;
};

// Points QOR_WINDIR and QOR_RUNDIR at folders of its own for one test.
class ScopedPc {
 public:
  explicit ScopedPc(const std::string& root);
  ~ScopedPc();
  std::string windir, rundir;
};
