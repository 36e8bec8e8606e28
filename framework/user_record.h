#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qor {

// A registered user as the 64-byte record of regist.qor and the other user lists hold it.
class UserRecord {
 public:
  static constexpr size_t kSize = 64;
  // Text field widths on disk, the terminating zero included.
  static constexpr size_t kNameWidth = 21;
  static constexpr size_t kFolderTextWidth = 5;
  static constexpr size_t kLoginNameWidth = 36;
  static constexpr size_t kNumberOffset = 26;

  UserRecord() = default;
  // record holds kSize bytes; the selection fields start at 0.
  explicit UserRecord(std::string_view record);

  const std::string& GetName() const { return name; }
  std::string GetLoginName() const { return loginName; }

  // Fills the fields from the first record of path whose user number is userNumber. True
  // when the file could be read, whether a record matched or not; unmatched, the fields
  // stay as they were. No length check.
  bool LoadUserRecord(const std::string& path, int userNumber);

  // The 64 bytes on disk; nullopt when a text has no CP932 form.
  std::optional<std::string> Pack() const;

  int32_t selectionOrder = 0;  // not stored: the order in which a selection list chose it
  uint8_t selected = 0;        // not stored
  int16_t userNumber = 0;
  std::string folderText;      // "%03d" of the number: the user's folder under NetDir
  std::string loginName;
  std::string name;            // display name
};

// Names of user records compare as the CP932 bytes that the file holds (〜 and ～ are one
// name there); a text without a CP932 form equals nothing.
bool SameStoredName(const std::string& a, const std::string& b);

}  // namespace qor
