#include "framework/attachment_record.h"

#include "framework/record_fields.h"

namespace qor {
namespace {

constexpr size_t kFlagOffset = 0;
constexpr size_t kSourceOffset = 1, kSourceWidth = 260;
constexpr size_t kTitleOffset = 261, kTitleWidth = 51;
constexpr size_t kStoredOffset = 312, kStoredWidth = 712;

}  // namespace

AttachmentRecord::AttachmentRecord(std::string_view record)
    : flag(static_cast<int8_t>(record[kFlagOffset])),
      sourcePath(fields::ReadText(record, kSourceOffset, kSourceWidth)),
      title(fields::ReadText(record, kTitleOffset, kTitleWidth)),
      storedPath(fields::ReadText(record, kStoredOffset, kStoredWidth)) {}

std::optional<std::string> AttachmentRecord::Pack() const {
  std::string record(kSize, '\0');
  if (!fields::WriteText(record, kSourceOffset, kSourceWidth, sourcePath) ||
      !fields::WriteText(record, kTitleOffset, kTitleWidth, title) ||
      !fields::WriteText(record, kStoredOffset, kStoredWidth, storedPath)) {
    return std::nullopt;
  }
  record[kFlagOffset] = static_cast<char>(flag);
  return record;
}

}  // namespace qor
