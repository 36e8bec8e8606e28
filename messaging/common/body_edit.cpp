/*
 * Quotes lines, breaks a line at a column and converts line ends; the first two reach the text
 * only through BodyEdit.
 */
#include "messaging/common/body_edit.h"

#include "platform/cp932_codec.h"

namespace qor {

void QuoteSelectedLines(BodyEdit& edit) {
  int start = 0, end = 0;
  edit.GetSel(&start, &end);
  const int last = edit.LineFromChar(end);
  for (int line = edit.LineFromChar(start); line <= last; ++line) {
    // Each inserted ">" shifts the positions after it, so the line start is looked up anew in
    // every round.
    const int first = edit.LineIndex(line);
    edit.SetSel(first, first);
    edit.ReplaceSel(">");
  }
}

bool BreakLineAtColumn(BodyEdit& edit, int column) {
  if (column <= 0) return false;
  int start = 0, end = 0;
  edit.GetSel(&start, &end);
  const int lineStart = edit.LineIndex(edit.LineFromChar(end));
  const std::string before = edit.GetRange(lineStart, end);
  // An edit holds only characters with a CP932 form; anything else counts as one byte each.
  const size_t bytes = Cp932Codec::ByteCount(before).value_or(before.size());
  // With column 10, four two-byte characters make 8 bytes and stay; a fifth makes 10 and the line
  // breaks.
  if (bytes < static_cast<size_t>(column)) return false;
  edit.ReplaceSel("\n");
  return true;
}

std::string WithCrLf(const std::string& text) {
  std::string stored;
  stored.reserve(text.size() + text.size() / 16);
  for (size_t i = 0; i < text.size(); ++i) {
    // An existing CR LF is kept, so converting a text twice adds no second CR.
    if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) stored += '\r';
    stored += text[i];
  }
  return stored;
}

}  // namespace qor
