/*
 * Unpacks and packs a user record through one shared field table, and finds a single user by
 * scanning a record file for the number.
 */
#include "framework/user_record.h"

#include "framework/record_file.h"
#include "framework/record_layout.h"
#include "platform/cp932_codec.h"

namespace qor {
namespace {

using U = UserRecord;
constexpr RecordField<UserRecord> kFields[] = {
    {FieldKind::kText, &U::name, 0, U::kNameWidth},
    {FieldKind::kText, &U::folderText, 21, U::kFolderTextWidth},
    {FieldKind::kInt16, &U::userNumber, U::kNumberOffset},
    {FieldKind::kText, &U::loginName, 28, U::kLoginNameWidth},
};

}  // namespace

UserRecord::UserRecord(std::string_view record) {
  UnpackFields<UserRecord>(kFields, record, *this);
}

bool UserRecord::LoadUserRecord(const std::string& path, int wanted) {
  const int read = ReadRecordFile(path, kSize, kMostUserRecords, RecordLengthRule::kNone,
                                  [&](std::string_view record, int64_t) {
                                    // Testing the raw number first spares decoding the texts of
                                    // the records passed over.
                                    if (fields::ReadInt16(record, kNumberOffset) != wanted) {
                                      return true;
                                    }
                                    UserRecord found(record);
                                    // The selection state is not among the stored fields, so it is
                                    // carried over before the assignment overwrites it.
                                    found.selectionOrder = selectionOrder;
                                    found.selected = selected;
                                    *this = std::move(found);
                                    return false;
                                  });
  // True means the read did not fail; without a match the members keep their old values.
  return read >= 0;
}

std::optional<std::string> UserRecord::Pack() const {
  std::string record(kSize, '\0');
  if (!PackFields<UserRecord>(kFields, *this, record)) return std::nullopt;
  return record;
}

bool SameStoredName(const std::string& a, const std::string& b) {
  // A name without a CP932 form matches nothing, not even itself.
  const std::optional<std::string> x = Cp932Codec::Encode(a), y = Cp932Codec::Encode(b);
  return x && y && *x == *y;
}

}  // namespace qor
