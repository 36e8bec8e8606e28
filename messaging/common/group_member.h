#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "framework/user_record.h"

namespace qor {

// One member of a mail group as its grp%04d.lst holds it: the 64-byte user record layout
// with the login name left empty.
class GroupMember {
 public:
  static constexpr size_t kSize = UserRecord::kSize;

  GroupMember() = default;
  // record holds kSize bytes.
  explicit GroupMember(std::string_view record);
  // A registered user as a member; the folder text follows from the number.
  static GroupMember FromUser(const UserRecord& user);

  // The 64 bytes on disk; nullopt when the name has no CP932 form.
  std::optional<std::string> Pack() const;

  int16_t userNumber = 0;
  std::string folderText;  // "%03d" of the number
  std::string name;        // display name
};

}  // namespace qor
