#include "main/menu_rect_form.h"

#include <charconv>
#include <optional>
#include <string_view>

namespace qor {
namespace {

constexpr char kMessage[] = "0 から 32767 までの整数を入力してください";

// Digits only, blanks around them allowed.
std::optional<int16_t> RectNumber(std::string_view text) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return std::nullopt;
  text = text.substr(first, text.find_last_not_of(' ') - first + 1);
  unsigned value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || value > MenuRectForm::kLargest) {
    return std::nullopt;
  }
  return static_cast<int16_t>(value);
}

}  // namespace

void MenuRectForm::Set(const LauncherEntry::Rect& rect) {
  left = std::to_string(rect.left);
  top = std::to_string(rect.top);
  right = std::to_string(rect.right);
  bottom = std::to_string(rect.bottom);
}

std::variant<LauncherEntry::Rect, MenuRectForm::Failure> MenuRectForm::Check() const {
  const struct {
    const std::string& text;
    int controlId;
    int16_t LauncherEntry::Rect::*field;
  } fields[] = {
      {left, kLeftId, &LauncherEntry::Rect::left},
      {top, kTopId, &LauncherEntry::Rect::top},
      {right, kRightId, &LauncherEntry::Rect::right},
      {bottom, kBottomId, &LauncherEntry::Rect::bottom},
  };
  LauncherEntry::Rect rect;
  for (const auto& field : fields) {
    const std::optional<int16_t> value = RectNumber(field.text);
    if (!value) return Failure{field.controlId, kMessage};
    rect.*field.field = *value;
  }
  return rect;
}

}  // namespace qor
