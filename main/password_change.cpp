/*
 * Changes the user's password after checking the old one and the repeated new one, in that order.
 * The password file is read once, on construction, and the holder filled from it serves both the
 * check and the write.
 */
#include "main/password_change.h"

#include "main/main_app.h"
#include "platform/message_box.h"

namespace qor {

PasswordChange::PasswordChange(CMainApp& app)
    : app_(app), path_(PasswordFilePath(app.UserFolder())) {
  holder_.ReadPasswordFile(path_);
}

bool PasswordChange::Submit(const std::string& current, const std::string& fresh,
                            const std::string& again) {
  if (!holder_.MatchesPassword(current)) {
    ShowMessage("", "旧パスワードに誤りがあります", MessageButtons::kOk, MessageIcon::kWarning);
    return false;
  }
  if (fresh != again) {
    ShowMessage("", "パスワードの再入力に誤りがあります", MessageButtons::kOk,
                MessageIcon::kWarning);
    return false;
  }
  if (!holder_.WritePasswordFile(path_, fresh)) {
    ShowMessage("", path_ + " に書き込めません\nパスワードは変更されていません",
                MessageButtons::kOk, MessageIcon::kWarning);
    return false;
  }
  // Reached only after a successful write, so a refused change leaves the app's holder untouched.
  app_.passwordHolder = holder_;
  return true;
}

}  // namespace qor
