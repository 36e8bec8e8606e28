#pragma once

#include <QPlainTextEdit>
#include <cstdint>
#include <string>

namespace qor {

// The edit control that shows a body text file.
class CTextFileEdit : public QPlainTextEdit {
  Q_OBJECT

 public:
  explicit CTextFileEdit(QWidget* parent = nullptr) : QPlainTextEdit(parent) {}

  // Shows the file (kinds 1 to 3 stored shifted). With append the text replaces the
  // selection, undoably; without it the whole text. Returns the file's length, or 0 when
  // it could not be opened (the text is then cleared unless appending) or is empty (the
  // text is left as it was).
  int64_t LoadTextIntoEdit(const std::string& path, int kind, bool append);
};

}  // namespace qor
