/*
 * Decides what the typed names mean and ties this PC to a user accordingly. Submit checks the
 * names, loads the user list and lets Classify compare them. An existing user is taken over after
 * a question and a password check, a new one is confirmed and passed to RegisterUser. Both ways
 * end in Bind, which stores the user number in the PC's settings and loads that user's settings
 * into the app.
 */
#include "main/name_registration.h"

#include <optional>

#include "framework/network_file.h"
#include "main/main_app.h"
#include "main/register_user.h"
#include "platform/message_box.h"
#include "platform/paths.h"
#include "platform/profile_string.h"

namespace qor {
namespace {

// The login name is a field of every QorConnect line, which splits at blanks.
bool IsLoginNameCharacter(unsigned char c) { return c > 0x20 && c != 0x7F; }

// The message that refuses the typed names, or "" when they may be registered.
std::string NamesProblem(const std::string& name, const std::string& loginName) {
  // The display name only has to be non-empty; blanks and control characters are refused in the
  // login name alone.
  if (name.empty()) return "名前を入力してください";
  if (loginName.empty()) return "ＬＯＧＩＮ名を入力してください";
  // The test goes byte by byte. Bytes above 0x7F pass, so Japanese login names are allowed; as
  // unsigned char they do not turn negative and fail the comparison with 0x20.
  for (unsigned char c : loginName) {
    if (!IsLoginNameCharacter(c)) return "ＬＯＧＩＮ名に空白や制御文字は使えません";
  }
  return {};
}

}  // namespace

NameRegistration::Outcome NameRegistration::Classify(const UserList& users,
                                                     const std::string& name,
                                                     const std::string& loginName,
                                                     int* number) {
  for (int i = 0; i < users.GetSize(); ++i) {
    const UserRecord& user = users.GetAt(i);
    const bool sameName = SameStoredName(user.name, name);
    const bool sameLogin = SameStoredName(user.loginName, loginName);
    // The first user matching in either name decides. With users A/x and B/y, typing A/y gives
    // kNameTaken from the first user, and the second is not looked at. The number is filled in
    // only for kSameUser.
    if (sameName && sameLogin) {
      if (number) *number = user.userNumber;
      return Outcome::kSameUser;
    }
    if (sameName) return Outcome::kNameTaken;
    if (sameLogin) return Outcome::kLoginNameTaken;
  }
  return Outcome::kNewUser;
}

bool NameRegistration::Bind(int number) {
  // The settings file is written first, so a failure leaves the app's user number and settings as
  // they were.
  if (!WriteProfileInt(CMainApp::kEnvironment, "NameNumber", number, app_.iniName)) {
    ShowMessage(kCaption, ProfilePath(app_.iniName) + " に書き込めません", MessageButtons::kOk,
                MessageIcon::kWarning);
    return false;
  }
  app_.SetUserNumber(number);
  app_.ReadUserSettings();
  return true;
}

bool NameRegistration::Submit(const std::string& name, const std::string& loginName) {
  if (const std::string problem = NamesProblem(name, loginName); !problem.empty()) {
    ShowMessage(kCaption, problem, MessageButtons::kOk, MessageIcon::kWarning);
    return false;
  }
  UserList users;
  users.LoadUserList(NetworkFilePath(app_.netDir, NetworkFile::kUserDirectory), false);
  int number = 0;
  switch (Classify(users, name, loginName, &number)) {
    case Outcome::kSameUser: {
      const std::string question = "名前：" + name + "\nLOGIN名：" + loginName +
                                   "\nはすでに登録されています\nこのパソコンを同じ設定で登録しますか？";
      if (ShowMessage(kCaption, question, MessageButtons::kOkCancel) != MessageAnswer::kOk) {
        return false;
      }
      // Taking over a registration is a login as that user.
      if (!askPassword_ || !askPassword_(UserFolderPath(app_.netDir, number))) return false;
      return Bind(number);
    }
    case Outcome::kNameTaken:
      ShowMessage(kCaption, name + " はすでに登録されています\n違う名前で登録してください");
      return false;
    case Outcome::kLoginNameTaken:
      ShowMessage(kCaption, loginName + " はすでに登録されています\n違うLOGIN名で登録してください");
      return false;
    case Outcome::kNewUser:
      break;
  }
  const std::string question = "ﾈｯﾄﾜｰｸﾃﾞｨﾚｸﾄﾘ：" + app_.netDir + "\n名前：" + name +
                               "\nLOGIN名：" + loginName + "で登録してもいいですか？";
  if (ShowMessage(kCaption, question, MessageButtons::kYesNo) != MessageAnswer::kYes) {
    return false;
  }
  UserRecord user;
  user.name = name;
  user.loginName = loginName;
  RegistrationFailure failure;
  const int registered = RegisterUser(app_.netDir, user, &failure);
  // 0 means that nobody was registered, and failure then holds the reason; any other value is the
  // new user's number.
  if (registered == 0) {
    ShowMessage(kCaption, RegistrationFailureText(failure), MessageButtons::kOk,
                MessageIcon::kWarning);
    return false;
  }
  return Bind(registered);
}

}  // namespace qor
