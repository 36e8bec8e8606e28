#pragma once

#include <string>

// The editing pieces of the body edits that the composer and the post entry share. They
// work on any edit through BodyEdit: a window adapts its edit control (whose lines may be
// its displayed lines), PlainBodyEdit serves a text whose lines are its own.
namespace qor {

// What the body commands need of an edit control. Positions are the edit's own; texts
// are UTF-8 with "\n" line ends.
class BodyEdit {
 public:
  virtual ~BodyEdit() = default;

  virtual void GetSel(int* start, int* end) const = 0;
  // Sets the selection and scrolls its end into view.
  virtual void SetSel(int start, int end) = 0;
  virtual int LineFromChar(int position) const = 0;
  // The position of the first character of line.
  virtual int LineIndex(int line) const = 0;
  virtual void ReplaceSel(const std::string& text) = 0;
  virtual std::string GetRange(int start, int end) const = 0;
};

// 引用符: ">" at the start of every line from the selection's start to its end.
void QuoteSelectedLines(BodyEdit& edit);

// The automatic line break, run on every change of a body edit: when the caret's line holds
// column CP932 bytes or more before the selection's end, the selection becomes a line
// break. A break there never splits a character. column 0 or less: off. True when broken.
bool BreakLineAtColumn(BodyEdit& edit, int column);

// An edit's text with its "\n" line ends as CR LF, as bodies are stored.
std::string WithCrLf(const std::string& text);

}  // namespace qor
