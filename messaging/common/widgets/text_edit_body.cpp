/*
 * Gives access to the selection, lines and text of a plain text edit by character position. Lines
 * are counted in one of two ways, chosen by lines_: kText counts the document's blocks, otherwise
 * the lines are counted as displayed, with a wrapped block counting several times. LineFromChar
 * and LineIndex have to follow the same count, as each undoes the other.
 */
#include "messaging/common/widgets/text_edit_body.h"

#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>
#include <algorithm>

namespace qor {
namespace {

// The lines a block shows: a block not laid out yet counts as one.
int DisplayedLineCount(const QTextBlock& block) {
  const QTextLayout* layout = block.layout();
  return layout && layout->lineCount() > 0 ? layout->lineCount() : 1;
}

}  // namespace

void TextEditBody::GetSel(int* start, int* end) const {
  const QTextCursor cursor = edit_.textCursor();
  *start = cursor.selectionStart();
  *end = cursor.selectionEnd();
}

void TextEditBody::SetSel(int start, int end) {
  QTextCursor cursor = edit_.textCursor();
  // characterCount() includes the closing paragraph end, so "abc" has 4 and the last valid
  // position is 3. Both ends are clamped to that range; start becomes the anchor and end the
  // caret, even when end is smaller.
  const int last = std::max(0, edit_.document()->characterCount() - 1);
  cursor.setPosition(std::clamp(start, 0, last));
  cursor.setPosition(std::clamp(end, 0, last), QTextCursor::KeepAnchor);
  edit_.setTextCursor(cursor);
  edit_.ensureCursorVisible();
}

int TextEditBody::LineFromChar(int position) const {
  const QTextBlock block = edit_.document()->findBlock(position);
  if (!block.isValid()) return 0;
  if (lines_ == Lines::kText) return block.blockNumber();
  int line = 0;
  // Adds up the displayed lines of the blocks before this one, then the zero-based line inside it.
  // After blocks of 2 and 3 lines, a position in the second line of the next block gives 2 + 3 + 1
  // = 6.
  for (QTextBlock b = edit_.document()->firstBlock(); b.isValid() && b != block; b = b.next()) {
    line += DisplayedLineCount(b);
  }
  const QTextLayout* layout = block.layout();
  if (layout && layout->lineCount() > 0) {
    const QTextLine shown = layout->lineForTextPosition(position - block.position());
    if (shown.isValid()) line += shown.lineNumber();
  }
  return line;
}

int TextEditBody::LineIndex(int line) const {
  const QTextDocument* document = edit_.document();
  if (lines_ == Lines::kText) {
    const QTextBlock block = document->findBlockByNumber(line);
    return block.isValid() ? block.position() : document->characterCount() - 1;
  }
  for (QTextBlock b = document->firstBlock(); b.isValid(); b = b.next()) {
    const int count = DisplayedLineCount(b);
    if (line < count) {
      const QTextLayout* layout = b.layout();
      const int offset = layout && layout->lineCount() > 0 ? layout->lineAt(line).textStart() : 0;
      return b.position() + offset;
    }
    line -= count;
  }
  return document->characterCount() - 1;
}

void TextEditBody::ReplaceSel(const std::string& text) {
  QTextCursor cursor = edit_.textCursor();
  cursor.insertText(QString::fromStdString(text));
  // textCursor() returns a copy, so it is set back to leave the caret after the inserted text.
  edit_.setTextCursor(cursor);
}

std::string TextEditBody::GetRange(int start, int end) const {
  // A separate cursor leaves the user's selection alone. Positions are not clamped here as in
  // SetSel, so the caller has to pass valid ones.
  QTextCursor cursor(edit_.document());
  cursor.setPosition(start);
  cursor.setPosition(end, QTextCursor::KeepAnchor);
  // selectedText() marks line ends with the paragraph separator character, which callers get as a
  // newline.
  return cursor.selectedText().replace(QChar::ParagraphSeparator, QLatin1Char('\n')).toStdString();
}

}  // namespace qor
