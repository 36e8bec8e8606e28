/*
 * Splits, tests and joins path texts, and asks the file system what stands under a path. The text
 * helpers look at characters alone and refuse input by returning an empty string or false. The
 * existence checks share one status helper, which chooses between following a last link, looking
 * at the link itself, and the link-free lookup below the network folder.
 */
#include "platform/paths.h"

#include <sys/stat.h>

#include <cstdio>

#include "platform/network_folder.h"
#include "platform/shared_file.h"

namespace qor {

std::string LastPathComponent(std::string_view name) {
  size_t cut = name.find_last_of("/\\");
  std::string_view last = cut == std::string_view::npos ? name : name.substr(cut + 1);
  if (last.empty() || last == "." || last == "..") return {};
  return std::string(last);
}

std::string FolderOf(std::string_view path) {
  size_t cut = path.rfind(kPathSeparator);
  return cut == std::string_view::npos ? std::string() : std::string(path.substr(0, cut));
}

// Unlike FolderOf, this keeps the root apart from no folder: "/a" gives "/" here and "" there,
// while "a" gives "" in both.
std::string FolderWithSeparator(std::string_view path) {
  size_t cut = path.rfind(kPathSeparator);
  return cut == std::string_view::npos ? std::string() : std::string(path.substr(0, cut + 1));
}

std::string ExtensionOf(std::string_view path) {
  size_t slash = path.find_last_of("/\\");
  std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
  // Searching only the last component keeps a folder's dot out: "/v1.2/readme" gives "",
  // "a.tar.gz" gives ".gz", and ".profile" comes back whole.
  size_t dot = name.rfind('.');
  return dot == std::string_view::npos ? std::string() : std::string(name.substr(dot));
}

bool IsUserFolderText(std::string_view text) {
  if (text.size() != 3) return false;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

bool IsBareFileName(std::string_view name) {
  return !name.empty() && name != "." && name != ".." &&
         name.find(kPathSeparator) == std::string_view::npos;
}

bool IsUserFolderPath(std::string_view path) {
  if (path.empty() || path.front() != kPathSeparator) return false;
  // The leading separator guarantees a match. "/net/007" passes, but "/net/007/" fails because its
  // last component is empty.
  const size_t cut = path.rfind(kPathSeparator);
  return IsUserFolderText(path.substr(cut + 1));
}

std::string JoinPath(std::string_view folder, std::string_view name) {
  std::string path(folder);
  // An empty folder gets no separator, so the result is then relative: "" and "/a" give "a", while
  // "/net/" and "/007" give "/net/007".
  if (!path.empty() && path.back() != kPathSeparator) path += kPathSeparator;
  while (!name.empty() && name.front() == kPathSeparator) name.remove_prefix(1);
  path += name;
  return path;
}

std::string UserFolderText(int number) {
  if (number < 0 || number > 999) return {};
  char text[8];
  std::snprintf(text, sizeof text, "%03d", number);
  return text;
}

std::string UserFolderPath(std::string_view netDir, int number) {
  // A number out of range becomes "", which the overload's digit check turns into "".
  return UserFolderPath(netDir, UserFolderText(number));
}

std::string UserFolderPath(std::string_view netDir, std::string_view folderText) {
  if (netDir.empty() || !IsUserFolderText(folderText)) return {};
  return JoinPath(netDir, folderText);
}

namespace {

// stat outside the network folder (lstat where noFollow), no link at all below it.
bool Status(const std::string& path, struct stat* st, bool noFollow) {
  if (path.empty()) return false;
  if (IsInNetworkFolder(path)) return StatPath(path, st);
  return (noFollow ? lstat(path.c_str(), st) : stat(path.c_str(), st)) == 0;
}

}  // namespace

// An entry of any kind counts, a folder too. Outside the network folder a link leading nowhere
// does not, though EntryExists reports it.
bool FileExists(const std::string& path) {
  struct stat st;
  return Status(path, &st, false);
}

bool IsDirectory(const std::string& path) {
  struct stat st;
  return Status(path, &st, false) && S_ISDIR(st.st_mode);
}

bool EntryExists(const std::string& path) {
  struct stat st;
  return Status(path, &st, true);
}

bool IsFolderEntry(const std::string& path) {
  struct stat st;
  return Status(path, &st, true) && S_ISDIR(st.st_mode);
}

}  // namespace qor
