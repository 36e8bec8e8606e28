#pragma once

#include <string>

#include "framework/password_holder.h"

// What OK of the password change does: the current password must match and the new one
// must be typed twice alike; then qor.qor is rewritten.
namespace qor {

class CMainApp;

class PasswordChange {
 public:
  // Reads the user's qor.qor into the change's own holder.
  explicit PasswordChange(CMainApp& app);

  // True when the password was changed (the app's holder then holds the new digest);
  // otherwise the reason has been shown and nothing was written.
  bool Submit(const std::string& current, const std::string& fresh, const std::string& again);

 private:
  CMainApp& app_;
  std::string path_;
  PasswordHolder holder_;
};

}  // namespace qor
