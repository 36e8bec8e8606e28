#pragma once

#include <string>

#include "framework/user_list.h"

// OK of the login dialog: the login name must belong to a registered user and the
// password must match that user's password file.
namespace qor {

class CMainApp;

// Index of the first user, in list order, whose login name equals text exactly in its
// CP932 form (case included); -1 if none.
int FindUserByLoginName(const UserList& users, const std::string& text);

class LoginCheck {
 public:
  explicit LoginCheck(CMainApp& app) : app_(app) {}

  // True when the dialog ends with OK: the app then holds the user's number, folder text
  // and password holder. Otherwise the reason has been shown.
  bool Submit(const std::string& loginName, const std::string& password);

  static constexpr const char* kCaption = "ＭＯＲＵＫＡ";

 private:
  CMainApp& app_;
};

}  // namespace qor
