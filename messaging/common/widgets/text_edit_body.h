#pragma once

#include <string>

#include "messaging/common/body_edit.h"

class QPlainTextEdit;

namespace qor {

// A body edit control as the body commands see it. Positions are the control's character
// positions; its lines are the lines it displays (a wrapping edit) or the text's own lines.
class TextEditBody : public BodyEdit {
 public:
  enum class Lines { kDisplayed, kText };

  TextEditBody(QPlainTextEdit& edit, Lines lines) : edit_(edit), lines_(lines) {}

  void GetSel(int* start, int* end) const override;
  void SetSel(int start, int end) override;
  int LineFromChar(int position) const override;
  int LineIndex(int line) const override;
  void ReplaceSel(const std::string& text) override;
  std::string GetRange(int start, int end) const override;

 private:
  QPlainTextEdit& edit_;
  Lines lines_;
};

}  // namespace qor
