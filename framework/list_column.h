#pragma once

#include <string>
#include <string_view>

namespace qor {

// One column of a list window: its heading, its default width in pixels (the user settings
// keep the user's own) and the text it shows of a record; optionally the number of the
// record's image in the list's images, and a cell left blank for a record the window marked
// opened since it last read the records.
template <class Record>
struct ListColumn {
  std::string_view heading;
  int width;
  std::string (*text)(const Record& record);
  int (*image)(const Record& record) = nullptr;
  bool blankOnceOpened = false;
};

// The order of a list window's rows: the records' own order, or the last record first (the
// newest on top).
enum class ListRowOrder { kRecordOrder, kNewestFirst };

}  // namespace qor
