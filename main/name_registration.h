#pragma once

#include <functional>
#include <string>

#include "framework/user_list.h"

// What OK of the name registration does: the duplicate check against regist.qor, the
// questions, and the registration or the binding of this PC to an existing user.
namespace qor {

class CMainApp;

class NameRegistration {
 public:
  enum class Outcome { kNewUser, kSameUser, kNameTaken, kLoginNameTaken };

  // Asks the password of the user whose folder is given; true when it was typed right.
  using PasswordCheck = std::function<bool(const std::string& userFolder)>;

  NameRegistration(CMainApp& app, PasswordCheck askPassword)
      : app_(app), askPassword_(std::move(askPassword)) {}

  // True when this PC is now registered for a user and the dialog ends with OK; false
  // keeps the dialog open (every failure has been told).
  bool Submit(const std::string& name, const std::string& loginName);

  // The first user, in file order, whose display name or login name equals the typed one.
  static Outcome Classify(const UserList& users, const std::string& name,
                          const std::string& loginName, int* number);

  static constexpr const char* kCaption = "ＭＯＲＵＫＡ　名前登録";

 private:
  bool Bind(int number);

  CMainApp& app_;
  PasswordCheck askPassword_;
};

}  // namespace qor
