#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace qor {

// The numbers that the records of a list file name. A number stays in use while a record
// of it is listed, even when it has no file of its own (a mail without a body, a schedule
// without detail text), so a counter that wrapped or was reset must pass over it too.
class ListedNumbers {
 public:
  // Where a record holds its number: a little-endian 16- or 32-bit field.
  struct Field {
    size_t recordSize;
    int64_t maxRecords;  // a longer list is not read (it names none)
    size_t offset;
    bool wide;  // 32 bits
  };

  ListedNumbers(std::string listPath, Field field) : path_(std::move(listPath)), field_(field) {}

  // Whether a whole record of the list holds number. The list is read at the first question:
  // asked while the counter is held, it then holds every number handed out before. A list
  // that is missing or cannot be read names none (the item's files still count).
  bool Contains(int32_t number);

 private:
  void Load();

  std::string path_;
  Field field_;
  bool loaded_ = false;
  std::vector<int32_t> numbers_;  // sorted
};

}  // namespace qor
