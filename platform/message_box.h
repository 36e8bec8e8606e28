#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

// Every message box of the suite goes through here. This header carries no Widgets: the
// stores call it, and a program installs the on-screen presenter (platform/widgets).
//
// QOR_UI_LOG=<file>: each box and each modal dialog appends one line
//   {"caption":…,"text":…,"buttons":…,"answer":…}
// in a single O_APPEND write, so several processes can share one log. "buttons" is
// MessageButtonsName ("OK", "OKCancel", "YesNo", "YesNoCancel", "RetryCancel") or "dialog";
// "answer" is MessageAnswerName ("OK", "Cancel", "Yes", "No", "Retry"). Texts are UTF-8;
// a byte that is not part of valid UTF-8 is logged as U+FFFD.
//
// QOR_UI_ANSWERS=<file>: while it is set, nothing is shown on screen. Boxes and dialogs
// take their answers from the file, one per line (OK, Cancel, Yes, No, Retry; ASCII case
// and surrounding blanks ignored; empty lines skipped), in order; each process reads the
// file from its start and keeps its own position. A box whose answer is not one of its
// buttons, or that finds no answer left (or no file), takes its first button.
//
// Without answers and without a presenter, a box takes its first button.
namespace qor {

enum class MessageButtons { kOk, kOkCancel, kYesNo, kYesNoCancel, kRetryCancel };
enum class MessageIcon { kNone, kInformation, kWarning, kError, kQuestion };
enum class MessageAnswer { kOk, kCancel, kYes, kNo, kRetry };

struct MessageRequest {
  std::string caption;  // shown as given, also when empty
  std::string text;     // always shown as plain text
  MessageButtons buttons = MessageButtons::kOk;
  MessageIcon icon = MessageIcon::kNone;
};

using MessagePresenter = std::function<MessageAnswer(const MessageRequest&)>;

// Installed by the program's widget side; without one the first button is the answer.
void SetMessagePresenter(MessagePresenter presenter);

// The title of ShowAppMessage's boxes (the program's string 57344).
void SetApplicationTitle(const std::string& title);
const std::string& ApplicationTitle();

MessageAnswer ShowMessage(const MessageRequest& request);
MessageAnswer ShowMessage(const std::string& caption, const std::string& text,
                          MessageButtons buttons = MessageButtons::kOk,
                          MessageIcon icon = MessageIcon::kNone);

// A box captioned with the application title (a message that names no caption of its own).
MessageAnswer ShowAppMessage(const std::string& text, MessageButtons buttons = MessageButtons::kOk,
                             MessageIcon icon = MessageIcon::kNone);

// The buttons of a box in their order on screen; the first is the default.
const std::vector<MessageAnswer>& AnswersOf(MessageButtons buttons);
const char* MessageAnswerName(MessageAnswer answer);
const char* MessageButtonsName(MessageButtons buttons);

// A modal dialog records its outcome in the same log ("buttons":"dialog", "text":"").
void LogModalDialog(const std::string& caption, const std::string& answer);

// True while QOR_UI_ANSWERS is set: boxes and dialogs then run unattended.
bool AnswersAreScripted();

// The next scripted answer; nullopt when none is scripted, none is left, or the line is
// not an answer word (the line is used up either way).
std::optional<MessageAnswer> TakeScriptedAnswer();

// For tests: forget what was read of QOR_UI_ANSWERS so the next box reads the file anew.
void ResetScriptedAnswers();

}  // namespace qor
