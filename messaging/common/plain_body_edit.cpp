/*
 * Implements the edit operations on a string with one selection, kept as 0 <= start_ <= end_ <=
 * text size. SetSel and ReplaceSel maintain that order, which ReplaceSel relies on for its
 * unsigned length.
 */
#include "messaging/common/plain_body_edit.h"

#include <algorithm>

namespace qor {

int PlainBodyEdit::Clamp(int position) const {
  return std::clamp(position, 0, static_cast<int>(text_.size()));
}

void PlainBodyEdit::GetSel(int* start, int* end) const {
  *start = start_;
  *end = end_;
}

void PlainBodyEdit::SetSel(int start, int end) {
  // Ordered first, then clamped: SetSel(8, 3) on 5 bytes selects 3 to 5.
  start_ = Clamp(std::min(start, end));
  end_ = Clamp(std::max(start, end));
}

int PlainBodyEdit::LineFromChar(int position) const {
  const auto last = text_.begin() + Clamp(position);
  return static_cast<int>(std::count(text_.begin(), last, '\n'));
}

int PlainBodyEdit::LineIndex(int line) const {
  if (line < 0) return -1;
  size_t at = 0;
  for (int i = 0; i < line; ++i) {
    at = text_.find('\n', at);
    if (at == std::string::npos) return -1;
    ++at;
  }
  return static_cast<int>(at);
}

void PlainBodyEdit::ReplaceSel(const std::string& text) {
  text_.replace(static_cast<size_t>(start_), static_cast<size_t>(end_ - start_), text);
  // The selection collapses to a caret behind the inserted text, so successive calls append in
  // order.
  start_ = end_ = start_ + static_cast<int>(text.size());
}

std::string PlainBodyEdit::GetRange(int start, int end) const {
  start = Clamp(start);
  end = Clamp(end);
  return start < end ? text_.substr(static_cast<size_t>(start), static_cast<size_t>(end - start))
                     : std::string();
}

}  // namespace qor
