#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace qor {

// The width of a text in the units of the caller's device.
using TextMeasure = std::function<int(std::string_view utf8)>;

// FitTextToWidth: the text itself when it fits the width together with the offset, else a
// copy shortened from its end, one whole character at a time (a double-byte character never
// loses only one of its bytes), until it fits with "..." appended or one character remains,
// then "..." appended. Texts are UTF-8: one code point is one CP932 character.
std::string FitTextToWidth(std::string_view text, int width, int offset, const TextMeasure& measure);

}  // namespace qor
