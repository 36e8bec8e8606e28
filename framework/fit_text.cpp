#include "framework/fit_text.h"

namespace qor {
namespace {

constexpr std::string_view kDots = "...";

// The start of the last code point of a non-empty UTF-8 text.
size_t LastCharacterStart(std::string_view text) {
  size_t at = text.size() - 1;
  while (at > 0 && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) --at;
  return at;
}

}  // namespace

std::string FitTextToWidth(std::string_view text, int width, int offset, const TextMeasure& measure) {
  if (text.empty() || measure(text) + offset <= width) return std::string(text);
  const int dots = measure(kDots);
  std::string_view kept = text;
  while (true) {
    const size_t last = LastCharacterStart(kept);
    if (last == 0) break;  // one character remains
    kept = kept.substr(0, last);
    if (measure(kept) + offset + dots <= width) break;
  }
  std::string fitted(kept);
  fitted.append(kDots);
  return fitted;
}

}  // namespace qor
