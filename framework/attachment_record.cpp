/*
 * Converts an attachment entry between its fixed-size record and its fields, with one table
 * driving both directions.
 */
#include "framework/attachment_record.h"

#include "framework/record_layout.h"

namespace qor {
namespace {

using A = AttachmentRecord;
// The offsets leave no gaps: 1 + 260 = 261, 261 + 51 = 312, 312 + 712 = 1024, which is kSize.
constexpr RecordField<AttachmentRecord> kFields[] = {
    {FieldKind::kInt8, &A::flag, 0},
    {FieldKind::kText, &A::sourcePath, 1, A::kSourcePathWidth},
    {FieldKind::kText, &A::title, 261, A::kTitleWidth},
    {FieldKind::kText, &A::storedPath, 312, A::kStoredPathWidth},
};

}  // namespace

AttachmentRecord::AttachmentRecord(std::string_view record) {
  UnpackFields<AttachmentRecord>(kFields, record, *this);
}

std::optional<std::string> AttachmentRecord::Pack() const {
  std::string record(kSize, '\0');
  if (!PackFields<AttachmentRecord>(kFields, *this, record)) return std::nullopt;
  return record;
}

}  // namespace qor
