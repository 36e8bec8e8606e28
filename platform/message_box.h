#pragma once

#include <functional>
#include <string>

// Every message box of the suite goes through here. This header carries no Widgets: the
// stores call it, and a program installs the on-screen presenter (platform/widgets).
// QOR_UI_LOG=<file>: each box appends {"caption":…,"text":…,"buttons":…,"answer":…}.
// QOR_UI_ANSWERS=<file>: answers (OK, Cancel, Yes, No, Retry), one per line, in order.
namespace qor {

enum class MessageButtons { kOk, kOkCancel, kYesNo, kYesNoCancel, kRetryCancel };
enum class MessageIcon { kNone, kInformation, kWarning, kError, kQuestion };
enum class MessageAnswer { kOk, kCancel, kYes, kNo, kRetry };

struct MessageRequest {
  std::string caption;  // empty: the application title
  std::string text;     // always shown as plain text
  MessageButtons buttons = MessageButtons::kOk;
  MessageIcon icon = MessageIcon::kNone;
};

using MessagePresenter = std::function<MessageAnswer(const MessageRequest&)>;

// Installed by the program's widget side; without one the first button is the answer.
void SetMessagePresenter(MessagePresenter presenter);

// The title used as caption when a request has none (the program's string 57344).
void SetApplicationTitle(const std::string& title);
const std::string& ApplicationTitle();

MessageAnswer ShowMessage(const MessageRequest& request);
MessageAnswer ShowMessage(const std::string& caption, const std::string& text,
                          MessageButtons buttons = MessageButtons::kOk,
                          MessageIcon icon = MessageIcon::kNone);

// A modal dialog records its outcome in the same log ("buttons":"dialog").
void LogModalDialog(const std::string& caption, const std::string& answer);

// For tests: forget what was read of QOR_UI_ANSWERS so the next box reads the file anew.
void ResetScriptedAnswers();

}  // namespace qor
