#pragma once

#include <string>

#include "framework/user_record.h"

// Hands out the lowest free user number, appends the user to regist.qor and creates the
// user's folder.
namespace qor {

struct RegistrationFailure {
  enum class Kind { kNone, kUnencodableName, kNumberMap, kNoFreeNumber, kUserDirectory };
  Kind kind = Kind::kNone;
  std::string path;  // the file that could not be written
};

// user holds the display name and login name. Returns the new number (1..999), stored
// with its folder text in user, or 0 with *failure telling what failed. A number is taken
// from the moment count.qor is written, also when the append to regist.qor fails then.
int RegisterUser(const std::string& netDir, UserRecord& user,
                 RegistrationFailure* failure = nullptr);

// The text that tells the user what failed.
std::string RegistrationFailureText(const RegistrationFailure& failure);

}  // namespace qor
