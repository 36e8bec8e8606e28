/*
 * Decides from a path and the file behind it whether to run it as a detached process or hand it to
 * the desktop, and then does so. The choice is made anew at each start, so it follows changes to
 * the file.
 */
#include "main/user_program_start.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>

#include <QDesktopServices>
#include <QProcess>
#include <QUrl>

#include "platform/paths.h"

namespace qor {
namespace {

bool IsProgramExtension(std::string extension) {
  // The lambda takes unsigned char because tolower is undefined for the negative values a plain
  // char can hold.
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return extension.empty() || extension == ".exe";
}

}  // namespace

UserProgramStart ChooseUserProgramStart(const std::string& path) {
  struct stat st;
  // The order counts: st is read only after stat has filled it. A directory can carry the execute
  // bit too, but fails S_ISREG.
  const bool executable = !path.empty() && path.front() == kPathSeparator &&
                          stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
                          access(path.c_str(), X_OK) == 0;
  return executable && IsProgramExtension(ExtensionOf(path)) ? UserProgramStart::kStartDirectly
                                                             : UserProgramStart::kOpenWithDesktop;
}

void StartUserProgram(const std::string& path) {
  const QString file = QString::fromStdString(path);
  // Neither result is checked: a launcher entry that starts nothing tells nothing.
  if (ChooseUserProgramStart(path) == UserProgramStart::kStartDirectly) {
    QProcess::startDetached(file, {});
  } else {
    QDesktopServices::openUrl(QUrl::fromLocalFile(file));
  }
}

}  // namespace qor
