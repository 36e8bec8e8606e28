/*
 * Enforces the limit after the fact: contentsChange notes where text was inserted and how much,
 * and the textChanged that follows runs Trim. Trim measures the text around the insertion, gives
 * the insertion the bytes that are left and deletes its tail. Text that was there before is not
 * cut.
 */
#include "messaging/common/widgets/body_byte_limit.h"

#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>

#include "messaging/common/body_edit.h"
#include "platform/cp932_codec.h"

namespace qor {
namespace {

std::string Utf8(const QString& text) {
  QString plain = text;
  return plain.replace(QChar::ParagraphSeparator, QLatin1Char('\n')).toStdString();
}

}  // namespace

BodyByteLimit::BodyByteLimit(QPlainTextEdit& edit, size_t maxBytes)
    : QObject(&edit), edit_(edit), maxBytes_(maxBytes) {
  // Only notes the range, because textChanged carries no position or length. A pure deletion notes
  // 0 added characters, and Trim then returns at once.
  connect(edit.document(), &QTextDocument::contentsChange, this,
          [this](int position, int /*removed*/, int added) {
            insertedAt_ = position;
            inserted_ = added;
          });
  connect(&edit, &QPlainTextEdit::textChanged, this, &BodyByteLimit::Trim);
}

void BodyByteLimit::Trim() {
  if (trimming_ || inserted_ <= 0) return;
  const int at = insertedAt_;
  const int count = inserted_;
  // Cleared so that a later textChanged without a new insertion does not trim the same range
  // again.
  inserted_ = 0;
  const QString whole = edit_.toPlainText();
  if (at < 0 || at + count > whole.size()) return;
  const std::string inserted = Utf8(whole.mid(at, count));
  const std::string rest = Utf8(whole.left(at) + whole.mid(at + count));
  const size_t restBytes = Cp932Codec::ByteCount(WithCrLf(rest)).value_or(0);
  const std::string stored = WithCrLf(inserted);
  // With a limit of 100 and 98 bytes around the insertion, 2 bytes remain, so of あい (2 bytes each)
  // only あ stays. The comparison keeps the unsigned subtraction from wrapping when the rest
  // already fills the limit.
  const size_t budget = restBytes < maxBytes_ ? maxBytes_ - restBytes : 0;
  // A missing byte count means some character has no CP932 form; such text goes on to the cut even
  // if it is short.
  if (const auto bytes = Cp932Codec::ByteCount(stored); bytes && *bytes <= budget) return;
  std::string kept = Cp932Codec::CutUtf8(stored, budget);
  // A cut between CR and LF keeps no half line end.
  if (!kept.empty() && kept.back() == '\r') kept.pop_back();
  std::string keptText;
  for (char c : kept) {
    if (c != '\r') keptText += c;
  }
  // The kept part is turned back into document positions: QString counts UTF-16 units as
  // QTextCursor does, and a line end is one position there, so the CRs were taken out first.
  const int keptLength = static_cast<int>(QString::fromStdString(keptText).size());
  // The removal changes the document and emits textChanged again; the flag makes that nested Trim
  // return.
  trimming_ = true;
  QTextCursor cursor(edit_.document());
  cursor.setPosition(at + keptLength);
  cursor.setPosition(at + count, QTextCursor::KeepAnchor);
  cursor.removeSelectedText();
  trimming_ = false;
}

}  // namespace qor
