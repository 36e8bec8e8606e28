#pragma once

#include <string>
#include <utility>

#include "messaging/common/body_edit.h"

namespace qor {

// A body edit over a UTF-8 text whose lines are its own "\n" lines (the unwrapped edit, a
// scratch edit); positions are byte offsets.
class PlainBodyEdit : public BodyEdit {
 public:
  explicit PlainBodyEdit(std::string text = {}) : text_(std::move(text)) {}

  const std::string& Text() const { return text_; }
  void SelectAll() { SetSel(0, static_cast<int>(text_.size())); }

  void GetSel(int* start, int* end) const override;
  void SetSel(int start, int end) override;
  int LineFromChar(int position) const override;
  int LineIndex(int line) const override;
  void ReplaceSel(const std::string& text) override;
  std::string GetRange(int start, int end) const override;

 private:
  int Clamp(int position) const;

  std::string text_;
  int start_ = 0;
  int end_ = 0;
};

}  // namespace qor
