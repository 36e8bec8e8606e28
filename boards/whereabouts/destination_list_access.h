#pragma once

#include <functional>
#include <string>
#include <vector>

namespace qor {

// The destination lists (dest.qor) as the whereabouts entry reads and extends them, so that a
// test can stand in for the files.
struct DestinationListAccess {
  // Every line of the list at path, in file order; none when it cannot be opened.
  std::function<std::vector<std::string>(const std::string& path)> load;
  // Puts entry first in the list at path; false when the list was left as it was.
  std::function<bool(const std::string& path, const std::string& entry)> prepend;
};

// The lists on disk: the text-line lists that the caller list shares (dest.sav and dest.tmp
// beside a list while an entry is put first).
DestinationListAccess TextLineDestinationLists();

}  // namespace qor
