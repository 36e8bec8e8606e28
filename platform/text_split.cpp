/*
 * Cuts a text at a separator in one forward scan, without copying characters.
 */
#include "platform/text_split.h"

namespace qor {

std::vector<std::string_view> SplitAtEach(std::string_view text, char separator) {
  std::vector<std::string_view> pieces;
  size_t start = 0;
  for (;;) {
    size_t found = text.find(separator, start);
    // With no separator left, npos as the length takes the rest: "a," gives "a" and then "".
    pieces.push_back(text.substr(start, found == std::string_view::npos ? found : found - start));
    if (found == std::string_view::npos) return pieces;
    start = found + 1;
  }
}

}  // namespace qor
