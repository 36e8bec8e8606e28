/*
 * Builds a directory record through UserRecord's own Pack, so tests only give the number, name and
 * login.
 */
#pragma once

#include <cstdio>
#include <string>

#include "framework/user_record.h"

namespace qor::test {

// The 64 bytes of a user directory record.
inline std::string PackedUser(int number, const std::string& name, const std::string& login) {
  UserRecord user;
  user.userNumber = static_cast<int16_t>(number);
  char folder[8];
  // Pads to three digits: 7 becomes "007".
  std::snprintf(folder, sizeof folder, "%03d", number);
  user.folderText = folder;
  user.name = name;
  user.loginName = login;
  return user.Pack().value();
}

}  // namespace qor::test
