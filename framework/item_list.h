#pragma once

#include <cstdint>
#include <string>

#include "framework/list_record.h"
#include "framework/record_array.h"

namespace qor {

// The records of one list file in file order. The loaders live with the programs that read
// each list; they read it through ReadRecordFile.
class ItemList : public RecordArray<ListRecord> {
 public:
  // The state byte of the record at index, read without decoding a record still stored.
  uint8_t StateAt(int index) const {
    return ValueAt(index, [](const ListRecord& record) { return record.state; },
                   &ListRecord::StoredState);
  }

  std::string readerText;     // the user text whose read marks a post-list loader applied
  std::string folder;         // folder of the list file
  std::string path;           // the list file
  int64_t lastWriteTime = 0;  // at loading
};

}  // namespace qor
