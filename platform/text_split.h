#pragma once

#include <string_view>
#include <vector>

namespace qor {

// The pieces between each occurrence of separator: n separators always give n + 1 pieces,
// empty ones included. The pieces point into text.
std::vector<std::string_view> SplitAtEach(std::string_view text, char separator);

}  // namespace qor
