#pragma once

#include <functional>
#include <string>
#include <vector>

namespace qor {

// The destination lists (dest.qor) as the whereabouts entry reads and extends them. They are
// text-line lists; the entry takes their loader and their prepend from whoever keeps that
// format, so that it holds no reader of its own.
struct DestinationListAccess {
  // Every line of the list at path, in file order; none when it cannot be opened.
  std::function<std::vector<std::string>(const std::string& path)> load;
  // Puts entry first in the list at path; false when the list was left as it was.
  std::function<bool(const std::string& path, const std::string& entry)> prepend;
};

}  // namespace qor
