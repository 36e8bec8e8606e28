#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_stamp.h"

namespace qor {

class SharedFile;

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

  // Whether a whole record of the list holds number. Unless TakeIn came first, the list is
  // read from its path at the first question: asked while the counter is held, it then holds
  // every number handed out before. A list that is missing or cannot be read names none (the
  // item's files still count).
  bool Contains(int32_t number);

  // Takes in the records of the list from a file the caller holds open for reading (an
  // exclusive open reads too): all of them at the first call, later only those appended
  // since, while the file is the one read before and no shorter. Lists grow by appends, are
  // rewritten in place without a change of number, or are replaced whole by another file.
  // False when the file could not be read (what was known stays).
  bool TakeIn(SharedFile& held);

  // The holder appended a record of number that ends the list at length.
  void Appended(int32_t number, int64_t length);

 private:
  void Load();
  void Clear();
  void Add(int32_t number);
  void AddRecords(std::string_view records);

  std::string path_;
  Field field_;
  bool loaded_ = false;
  // Narrow numbers as one bit each; wide ones sorted.
  std::vector<uint64_t> narrow_;
  std::vector<int32_t> wide_;
  // The file read and how far: its whole records up to readTo_.
  FileStamp file_;
  int64_t readTo_ = 0;
};

}  // namespace qor
