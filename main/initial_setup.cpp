#include "main/initial_setup.h"

#include <cstdlib>

#include "main/main_app.h"
#include "platform/message_box.h"
#include "platform/network_folder.h"
#include "platform/paths.h"
#include "platform/profile_string.h"

namespace qor {

std::string InitialSetup::DefaultNetDir() {
  const char* folder = std::getenv("QOR_DEFAULT_NETDIR");
  // A std::string must not be built from the null that getenv gives for an unset variable.
  return folder ? std::string(folder) : std::string();
}

bool InitialSetup::SetNetDirText(const std::string& text) {
  // Stored before the test, so a refused text is in netDir too. The length test also keeps size()
  // - 2 from wrapping round.
  app_.netDir = text;
  if (text.size() < 2 || text.compare(text.size() - 2, 2, "//") == 0) return false;
  return IsDirectory(text);
}

bool InitialSetup::TrimAndCheck() {
  if (!app_.netDir.empty() && app_.netDir.back() == kPathSeparator) app_.netDir.pop_back();
  // Every command line of the suite splits at blanks, and the folder travels on them; the
  // programs started with it take only an absolute user folder.
  const bool relative = app_.netDir.empty() || app_.netDir.front() != kPathSeparator;
  const char* refusal = app_.netDir.find(' ') != std::string::npos ? "空白を含むフォルダは使えません"
                        : relative ? "絶対パスで指定してください"
                                   : nullptr;
  if (refusal) {
    ShowMessage(CMainApp::kProductName, "ネットワークディレクトリ：" + app_.netDir + "\n" + refusal,
                MessageButtons::kOk, MessageIcon::kWarning);
    return false;
  }
  // The registration writes into the folder from here on.
  SetNetworkFolder(app_.netDir);
  return true;
}

bool InitialSetup::WriteMachineKeys(int autoLogin) {
  const std::string& file = app_.iniName;
  // The chain stops at the first failure, and keys written before it stay written.
  const bool written =
      WriteProfileInt(CMainApp::kEnvironment, "AutoLogin", autoLogin, file) &&
      WriteProfileString(CMainApp::kEnvironment, "Version", CMainApp::kCurrentVersion, file) &&
      WriteProfileString(CMainApp::kEnvironment, "NetDir", app_.netDir, file);
  if (!written) {
    ShowMessage(CMainApp::kProductName, ProfilePath(file) + " に書き込めません",
                MessageButtons::kOk, MessageIcon::kWarning);
  }
  return written;
}

bool InitialSetup::ChooseShared() {
  if (!TrimAndCheck()) return false;
  const std::string question =
      "ネットワークディレクトリ：" + app_.netDir + "\n共用パソコンで登録してもいいですか？";
  // By now netDir is trimmed and the network folder set; any answer but Yes only leaves the
  // machine keys unwritten.
  if (ShowMessage(CMainApp::kProductName, question, MessageButtons::kYesNo) !=
      MessageAnswer::kYes) {
    return false;
  }
  app_.autoLogin = 0;
  return WriteMachineKeys(0);
}

bool InitialSetup::PrepareRegistration() { return TrimAndCheck(); }

// Writes netDir as it stands, relying on the trimming done by PrepareRegistration.
bool InitialSetup::FinishRegistration() {
  app_.autoLogin = 1;
  return WriteMachineKeys(1);
}

}  // namespace qor
