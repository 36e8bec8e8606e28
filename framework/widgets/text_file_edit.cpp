/*
 * Fills a plain text edit from ReadBodyText, whose status decides whether the old text is cleared,
 * kept or replaced.
 */
#include "framework/widgets/text_file_edit.h"

#include "framework/body_text.h"

namespace qor {

int64_t CTextFileEdit::LoadTextIntoEdit(const std::string& path, int kind, bool append) {
  const BodyText body = ReadBodyText(path, kind);
  switch (body.status) {
    case BodyText::Status::kNotOpened:
      if (!append) setPlainText(QString());
      return 0;
    case BodyText::Status::kEmpty:
      return 0;
    case BodyText::Status::kLoaded:
      break;
  }
  const QString text = QString::fromStdString(body.text);
  // Inserting through the cursor keeps the undo history, which setPlainText discards.
  if (append) {
    textCursor().insertText(text);
  } else {
    setPlainText(text);
  }
  return body.length;
}

}  // namespace qor
