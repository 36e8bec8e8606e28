#include "main/login_check.h"

#include "framework/network_file.h"
#include "main/main_app.h"
#include "platform/message_box.h"
#include "platform/paths.h"

namespace qor {

int FindUserByLoginName(const UserList& users, const std::string& text) {
  for (int i = 0; i < users.GetSize(); ++i) {
    // As registration compared them: the stored CP932 forms.
    if (SameStoredName(users.GetAt(i).loginName, text)) return i;
  }
  return -1;
}

bool LoginCheck::Submit(const std::string& loginName, const std::string& password) {
  UserList users;
  users.LoadUserList(NetworkFilePath(app_.netDir, NetworkFile::kUserDirectory), false);
  const int found = FindUserByLoginName(users, loginName);
  if (found < 0) {
    ShowMessage(kCaption, "ＬＯＧＩＮ名が違います", MessageButtons::kOk, MessageIcon::kWarning);
    return false;
  }
  app_.SetUserNumber(users.GetAt(found).userNumber);
  // A fresh holder per attempt: nothing of an earlier user's file may linger.
  app_.passwordHolder = PasswordHolder();
  app_.passwordHolder.ReadPasswordFile(PasswordFilePath(app_.UserFolder()));
  if (app_.passwordHolder.MatchesPassword(password)) return true;
  ShowMessage(kCaption, "パスワードが違います", MessageButtons::kOk, MessageIcon::kWarning);
  return false;
}

}  // namespace qor
