#include "main/user_program_start.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>

#include <QDesktopServices>
#include <QProcess>
#include <QStringList>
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

// A relative name would depend on the current folder or be looked up in PATH.
bool IsProgram(const std::string& path) {
  struct stat st;
  return !path.empty() && path.front() == kPathSeparator && stat(path.c_str(), &st) == 0 &&
         S_ISREG(st.st_mode) && access(path.c_str(), X_OK) == 0 &&
         IsProgramExtension(ExtensionOf(path));
}

}  // namespace

UserProgramLaunch ChooseUserProgramStart(const std::string& text) {
  if (IsProgram(text)) return {UserProgramStart::kStartDirectly, text, {}};
  // A document whose name holds blanks is named by the whole text.
  struct stat st;
  if (!text.empty() && stat(text.c_str(), &st) == 0) return {UserProgramStart::kOpenWithDesktop, text, {}};
  const QStringList words = QProcess::splitCommand(QString::fromStdString(text));
  if (words.isEmpty()) return {UserProgramStart::kOpenWithDesktop, text, {}};
  const std::string first = words.front().toStdString();
  if (!IsProgram(first)) {
    return {UserProgramStart::kOpenWithDesktop, words.size() == 1 ? first : text, {}};
  }
  UserProgramLaunch launch{UserProgramStart::kStartDirectly, first, {}};
  for (qsizetype i = 1; i < words.size(); ++i) launch.arguments.push_back(words[i].toStdString());
  return launch;
}

void StartUserProgram(const std::string& text) {
  const UserProgramLaunch launch = ChooseUserProgramStart(text);
  const QString path = QString::fromStdString(launch.path);
  // Neither result is checked: a launcher entry that starts nothing tells nothing.
  if (launch.how == UserProgramStart::kStartDirectly) {
    QStringList arguments;
    for (const std::string& argument : launch.arguments) arguments << QString::fromStdString(argument);
    QProcess::startDetached(path, arguments);
  } else {
    QDesktopServices::openUrl(QUrl::fromLocalFile(path));
  }
}

}  // namespace qor
