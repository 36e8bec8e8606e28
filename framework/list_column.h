#pragma once

#include <string>
#include <string_view>

namespace qor {

// One column of a list window: its heading, its default width in pixels (the user settings
// keep the user's own) and the text it shows of a record.
template <class Record>
struct ListColumn {
  std::string_view heading;
  int width;
  std::string (*text)(const Record& record);
};

}  // namespace qor
