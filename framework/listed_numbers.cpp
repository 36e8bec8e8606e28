#include "framework/listed_numbers.h"

#include <algorithm>

#include "framework/record_fields.h"
#include "framework/record_file.h"

namespace qor {

void ListedNumbers::Load() {
  loaded_ = true;
  ReadRecordFile(path_, field_.recordSize, field_.maxRecords, RecordLengthRule::kNone,
                 [this](std::string_view record, int64_t) {
                   numbers_.push_back(field_.wide ? fields::ReadInt32(record, field_.offset)
                                                  : fields::ReadInt16(record, field_.offset));
                   return true;
                 });
  std::sort(numbers_.begin(), numbers_.end());
}

bool ListedNumbers::Contains(int32_t number) {
  if (!loaded_) Load();
  return std::binary_search(numbers_.begin(), numbers_.end(), number);
}

}  // namespace qor
