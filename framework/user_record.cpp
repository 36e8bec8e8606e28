#include "framework/user_record.h"

#include "framework/record_fields.h"
#include "framework/record_file.h"
#include "platform/cp932_codec.h"

namespace qor {
namespace {

constexpr size_t kNameOffset = 0, kNameWidth = 21;
constexpr size_t kFolderOffset = 21, kFolderWidth = 5;
constexpr size_t kNumberOffset = 26;
constexpr size_t kLoginOffset = 28, kLoginWidth = 36;

}  // namespace

UserRecord::UserRecord(std::string_view record)
    : userNumber(fields::ReadInt16(record, kNumberOffset)),
      folderText(fields::ReadText(record, kFolderOffset, kFolderWidth)),
      loginName(fields::ReadText(record, kLoginOffset, kLoginWidth)),
      name(fields::ReadText(record, kNameOffset, kNameWidth)) {}

bool UserRecord::LoadUserRecord(const std::string& path, int wanted) {
  const int read = ReadRecordFile(path, kSize, RecordLengthRule::kNone,
                                  [&](std::string_view record, int64_t) {
                                    if (fields::ReadInt16(record, kNumberOffset) != wanted) {
                                      return true;
                                    }
                                    UserRecord found(record);
                                    found.selectionOrder = selectionOrder;
                                    found.selected = selected;
                                    *this = std::move(found);
                                    return false;
                                  });
  return read >= 0;
}

std::optional<std::string> UserRecord::Pack() const {
  std::string record(kSize, '\0');
  if (!fields::WriteText(record, kNameOffset, kNameWidth, name) ||
      !fields::WriteText(record, kFolderOffset, kFolderWidth, folderText) ||
      !fields::WriteText(record, kLoginOffset, kLoginWidth, loginName)) {
    return std::nullopt;
  }
  fields::WriteInt16(record, kNumberOffset, userNumber);
  return record;
}

bool SameStoredName(const std::string& a, const std::string& b) {
  const std::optional<std::string> x = Cp932Codec::Encode(a), y = Cp932Codec::Encode(b);
  return x && y && *x == *y;
}

}  // namespace qor
